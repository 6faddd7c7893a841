#pragma once

#include "core/widgets/states/state_action.h"

namespace qb {

// A chip-like choice of the labs: a ghost state action, outlined while it is the chosen one, and
// announced as selected then.
class LabChoice : public StateAction {
    Q_OBJECT
public:
    LabChoice(const QString& label, bool selected, std::function<void()> onPressed, QWidget* parent = nullptr);

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    void setText(const QString& label);

    void accessibleState(QAccessible::State& state) const override;

private:
    bool _selected;
};

// A state action that stands for a switch: announced as toggled while it is on.
class LabToggle : public StateAction {
    Q_OBJECT
public:
    LabToggle(const QString& label, std::function<void()> onPressed, QWidget* icon, QWidget* parent = nullptr);

    bool isOn() const { return _on; }
    void setOn(bool on);
    void setText(const QString& label);

    void accessibleState(QAccessible::State& state) const override;
    QString accessiblePressName() const override;

private:
    bool _on = false;
};

// Gives `button` a plain-text label, unless it shows that text already.
void relabelAction(KitButton& button, const QString& label);

} // namespace qb
