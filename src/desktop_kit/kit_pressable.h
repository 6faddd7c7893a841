#pragma once

#include "desktop_kit/kit_accessible.h"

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
    bool isHovered() const { return _hovered; }
    bool isPressed() const { return _pressed; }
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
    explicit KitPressable(QWidget* parent = nullptr);

    virtual bool activatesOn(int key) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setStates(bool hovered, bool pressed);

    std::function<void()> _onPressed;
    std::function<void(bool)> _onInteraction;
    bool _hovered = false;
    bool _pressed = false;
    KeyboardFocus* _focus;
};

} // namespace qb
