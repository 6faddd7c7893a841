#pragma once

#include <QAccessible>
#include <QString>

namespace qb {

// What a painted kit control tells assistive technology. Controls implement it; one accessibility
// factory turns it into an interface with the role, the name (the widget's accessible name when set,
// else accessibleText()), the state and a default action that does what a click does.
class KitAccessibleControl {
public:
    KitAccessibleControl();
    virtual ~KitAccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleText() const = 0;
    // Adds checked, selected or busy to the widget's own state.
    virtual void accessibleState(QAccessible::State& state) const { Q_UNUSED(state); }
    // The default action; none when it returns false.
    virtual bool accessiblePress() { return false; }

    // Tells assistive technology that the flags set in `changed` (checked, selected) changed on `widget`,
    // a kit control or any other.
    static void announceState(QObject* widget, QAccessible::State changed);
};

} // namespace qb
