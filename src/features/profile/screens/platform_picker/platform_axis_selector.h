#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace qb {

class InkPillSelector;

// Which service the music app page sets: where tracks open, or whose covers show.
enum class PlatformAxis { listening, covers };

// "Listening" or "Covers": two equal slots with the pill under the chosen one, in an outline of radius
// 24, a tap zone high. Choosing a slot only asks; the owner answers with setAxis.
class PlatformAxisSelector : public QWidget {
    Q_OBJECT
public:
    explicit PlatformAxisSelector(std::function<void(PlatformAxis)> onChanged, QWidget* parent = nullptr);

    void setAxis(PlatformAxis axis, Language language);
    PlatformAxis axis() const { return _axis; }
    // The button of a slot, which the keyboard and assistive technology reach.
    QWidget* slotButton(PlatformAxis axis) const;
    InkPillSelector* selector() const { return _pill; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void configure();
    void relabel();
    void styleSlot(QLabel* label, int slot, bool active);

    std::function<void(PlatformAxis)> _onChanged;
    PlatformAxis _axis = PlatformAxis::listening;
    Language _language = Language::en;
    InkPillSelector* _pill;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
