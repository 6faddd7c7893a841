/*
 * Turns the shared state action into a one-of-many choice and an on/off toggle. Neither changes
 * its own state here on a press: the owner's callback decides and answers through setSelected() or
 * setOn(), which announce real changes to assistive technology.
 */
#include "features/lab/screens/lab_choice.h"

#include "desktop_kit/kit_text.h"

namespace qb {

LabChoice::LabChoice(const QString& label, bool selected, std::function<void()> onPressed, QWidget* parent)
    : StateAction(label, std::move(onPressed), !selected, nullptr, parent), _selected(selected)
{
}

void LabChoice::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    setVariant(selected ? Variant::outline : Variant::ghost);
    // Marks which flag changed, not its new value, so it is set on deselection too. The value
    // comes from accessibleState(), so _selected is updated first.
    QAccessible::State changed;
    changed.selected = true;
    announceState(this, changed);
}

void LabChoice::setText(const QString& label)
{
    relabelAction(*this, label);
}

void LabChoice::accessibleState(QAccessible::State& state) const
{
    StateAction::accessibleState(state);
    state.selectable = true;
    state.selected = _selected;
}

LabToggle::LabToggle(const QString& label, std::function<void()> onPressed, QWidget* icon, QWidget* parent)
    : StateAction(label, std::move(onPressed), true, icon, parent)
{
}

void LabToggle::setOn(bool on)
{
    // The feedback preview calls this on every apply(), so an unchanged value returns before
    // announcing.
    if (on == _on)
        return;
    _on = on;
    QAccessible::State changed;
    changed.checked = true;
    announceState(this, changed);
}

void LabToggle::setText(const QString& label)
{
    relabelAction(*this, label);
}

QString LabToggle::accessiblePressName() const
{
    return QAccessibleActionInterface::toggleAction();
}

void LabToggle::accessibleState(QAccessible::State& state) const
{
    StateAction::accessibleState(state);
    state.checkable = true;
    state.checked = _on;
}

// A missing label, or one that is not a KitText, fails the cast and is replaced.
void relabelAction(KitButton& button, const QString& label)
{
    // A new label view relayouts and repaints the button; the same text needs neither.
    if (const auto* text = qobject_cast<const KitText*>(button.label()); text && text->text() == label)
        return;
    button.setLabel(new KitText(label));
}

} // namespace qb
