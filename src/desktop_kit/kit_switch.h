#pragma once

#include "desktop_kit/kit_pressable.h"
#include "desktop_kit/kit_theme_link.h"
#include "toolkit/timed_animation.h"

namespace qb {

// A controlled on/off switch: it shows the owner's value and asks for the other one through onChanged;
// the owner answers with setValue, and the thumb slides there. A click or Space asks; while disabled
// nothing does.
class KitSwitch : public KitPressable {
    Q_OBJECT
public:
    static constexpr int slideMs = 150;

    KitSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return _value; }
    void setValue(bool value);
    void setOnChanged(std::function<void(bool)> onChanged);
    // The thumb's place from off (0) to on (1).
    double thumbPosition() const { return _position; }
    // Asks the owner for the other value, as a click does.
    void activate() override;

    QSize sizeHint() const override;

    // A two-state control: the role Qt's bridges read as one, and toggling as its action.
    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    QString accessiblePressName() const override { return QAccessibleActionInterface::toggleAction(); }
    QString accessibleText() const override { return accessibleName(); }
    void accessibleState(QAccessible::State& state) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _value;
    double _position;
    std::function<void(bool)> _onChanged;
    TimedAnimation _slide;
    KitThemeLink _theme{this};
};

} // namespace qb
