#pragma once

#include "desktop_kit/kit_accessible.h"
#include "toolkit/press_core.h"

#include <QWidget>
#include <functional>

namespace qb {

class KeyboardFocus;

// What every pressable kit control shares: hover and pressed states, the keyboard focus that shows the
// focus ring, and activation by a click (a press and a release inside), Enter or Space, exactly once
// each. A disabled control takes no input, so it never activates.
class KitPressable : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    bool isHovered() const { return _press.isHovered(); }
    bool isPressed() const { return _press.isPressed(); }
    bool showsFocusRing() const;

    void setOnPressed(std::function<void()> onPressed);
    // Told true while the control is hovered or pressed and false otherwise, once per change.
    void setOnInteraction(std::function<void(bool)> onInteraction);

    // What a click does: the action, then activated().
    virtual void activate();

    bool accessiblePress() override;

Q_SIGNALS:
    void activated();

protected:
    explicit KitPressable(QWidget* parent = nullptr, PressCore::Options options = {});

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pressChanged();

    std::function<void()> _onPressed;
    std::function<void(bool)> _onInteraction;
    PressCore _press;
    bool _interacting = false;
    KeyboardFocus* _focus;
};

} // namespace qb
