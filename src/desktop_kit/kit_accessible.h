#pragma once

#include <QAccessible>
#include <QPointer>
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
    // The description, where the widget sets none: the words of the texts it speaks for that its name
    // leaves out, in reading order.
    virtual QString accessibleDescription() const;
};

// A widget that paints words a user can read. Assistive technology reads it as a static-text node named
// by the words, unless a control around it (a button, a check box, a menu row) already reads them in its
// name or description: then the node is left out, so the words are not announced twice.
class KitReadableText {
public:
    KitReadableText();
    virtual ~KitReadableText() = default;

    virtual QString readableText() const = 0;

    // Says the words are read by `control`, which does not hold them: a field reads its label and error.
    void setReadBy(QWidget* control) { _readBy = control; }
    QWidget* readBy() const { return _readBy; }
    // A heading is read as one: a title that a screen reader lets the user jump to.
    void setHeading(bool heading) { _heading = heading; }
    bool isHeading() const { return _heading; }

private:
    QPointer<QWidget> _readBy;
    bool _heading = false;
};

// The control that speaks for `widget`, around it or named by setReadBy, or none.
QWidget* speakingControlOf(const QWidget* widget);

// Keeps a decorative widget, and everything inside it, out of what assistive technology reads: it is
// announced as an invisible node without a role, a name or children.
void hideFromAccessibility(QWidget* widget);
bool hiddenFromAccessibility(const QWidget* widget);

} // namespace qb
