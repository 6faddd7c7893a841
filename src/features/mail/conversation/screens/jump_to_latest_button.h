#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "toolkit/timed_animation.h"

#include <QWidget>
#include <functional>

namespace qb {

class ContentEffect;
class KitIcon;
class OutlinedPill;
class TappableArea;

// The round button that brings the letter list back to the newest letter. Hidden it shrinks to 0.8 and
// fades out; from the moment it is told to hide it takes no input and leaves the focus chain.
class JumpToLatestButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 40;

    explicit JumpToLatestButton(std::function<void()> onTap, QWidget* parent = nullptr);

    void setShown(bool shown);
    bool isShown() const { return _shown; }
    TappableArea* area() const;
    ContentEffect* effect() const { return _effect; }

    QSize sizeHint() const override { return {side, side}; }

private:
    void step(qreal value);

    bool _shown = false;
    KitIcon* _chevron;
    OutlinedPill* _pill;
    ContentEffect* _effect;
    TimedAnimation _fade;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
