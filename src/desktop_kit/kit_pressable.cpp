#include "desktop_kit/kit_pressable.h"

#include "desktop_kit/keyboard_focus.h"

#include <QKeyEvent>

namespace qb {

KitPressable::KitPressable(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    _focus = new KeyboardFocus(this, [this] { update(); });
}

bool KitPressable::showsFocusRing() const
{
    return _focus->visible();
}

void KitPressable::setOnPressed(std::function<void()> onPressed)
{
    _onPressed = std::move(onPressed);
}

void KitPressable::setOnInteraction(std::function<void(bool)> onInteraction)
{
    _onInteraction = std::move(onInteraction);
}

void KitPressable::activate()
{
    if (_onPressed)
        _onPressed();
    Q_EMIT activated();
}

bool KitPressable::accessiblePress()
{
    activate();
    return true;
}

bool KitPressable::activatesOn(int key) const
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void KitPressable::enterEvent(QEnterEvent*)
{
    setStates(true, _pressed);
}

void KitPressable::leaveEvent(QEvent*)
{
    setStates(false, _pressed);
}

void KitPressable::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setStates(_hovered, true);
}

void KitPressable::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !_pressed)
        return QWidget::mouseReleaseEvent(event);
    const bool inside = rect().contains(event->position().toPoint());
    setStates(inside, false);
    if (inside)
        activate();
}

void KitPressable::keyPressEvent(QKeyEvent* event)
{
    if (activatesOn(event->key()) && !event->isAutoRepeat())
        return activate();
    QWidget::keyPressEvent(event);
}

void KitPressable::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (!isEnabled())
            setStates(false, false);
        update();
    }
    QWidget::changeEvent(event);
}

void KitPressable::setStates(bool hovered, bool pressed)
{
    const bool was = _hovered || _pressed;
    if (hovered == _hovered && pressed == _pressed)
        return;
    _hovered = hovered;
    _pressed = pressed;
    update();
    if (_onInteraction && was != (hovered || pressed))
        _onInteraction(hovered || pressed);
}

} // namespace qb
