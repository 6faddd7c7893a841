#pragma once

#include <QAccessible>
#include <QString>
#include <optional>

namespace qb {

// What a painted kit control tells assistive technology. Controls implement it; one accessibility
// factory turns it into an interface with the role, the name (the widget's accessible name when set,
// else accessibleText()), the state, a default action that does what a click does and, for controls
// that stand at a position, their value.
class KitAccessibleControl {
public:
    // A position assistive technology reads and may set, such as where a divider stands.
    struct Value {
        double current;
        double minimum;
        double maximum;
        double step;
        bool operator==(const Value&) const = default;
    };

    KitAccessibleControl();
    virtual ~KitAccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleText() const = 0;
    // Adds checked, selected or busy to the widget's own state; a control that sets disabled offers no press.
    virtual void accessibleState(QAccessible::State& state) const { Q_UNUSED(state); }
    // The default action; none when it returns false.
    virtual bool accessiblePress() { return false; }
    // The name the default action is offered under: a press, or a toggle for a two-state control.
    virtual QString accessiblePressName() const;
    // None: the control has no value.
    virtual std::optional<Value> accessibleValue() const { return std::nullopt; }
    virtual void setAccessibleValue(double value) { Q_UNUSED(value); }
    // The value as words, where the number alone says too little ("3 people"); empty: none.
    virtual QString accessibleValueText() const { return {}; }

    // Tells assistive technology that the flags set in `changed` (checked, selected) changed on `widget`,
    // a kit control or any other.
    static void announceState(QObject* widget, QAccessible::State changed);
    // Tells assistive technology that the value of `widget` is now `value`.
    static void announceValue(QObject* widget, double value);
};

} // namespace qb
