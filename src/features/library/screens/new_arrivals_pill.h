#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <chrono>
#include <functional>

namespace qb {

class ContentEffect;
class KitText;
class StatusDot;
class TappableArea;
class TimedAnimation;

// The floating pill over the library feed that counts new arrivals: a status dot and the count's label
// in an outlined, fully rounded container that taps as a whole. It shows while the count is above 0 and
// fades and shrinks away at 0, still reading the last count; while hidden it takes no input.
class NewArrivalsPill : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 36;
    static constexpr std::chrono::milliseconds fade{200};
    static constexpr qreal hiddenScale = 0.8;

    NewArrivalsPill(int count, std::function<void()> onTap, QWidget* parent = nullptr);

    // The count as the screen has it now.
    void setCount(int count);
    int count() const { return _count; }
    // The count the label reads: the last one above 0.
    int labelCount() const { return _labelCount; }
    QString label() const;
    // 0 hidden … 1 shown.
    qreal presence() const { return _presence; }
    TappableArea* area() const { return _area; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The pill has faded away at 0.
    void faded();

private:
    class Body;
    void relabel();
    void present(qreal presence);

    int _count;
    int _labelCount;
    qreal _presence;
    Body* _body;
    StatusDot* _dot;
    KitText* _label;
    TappableArea* _area;
    ContentEffect* _effect;
    TimedAnimation* _animation;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
