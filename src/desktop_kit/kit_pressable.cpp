#include "desktop_kit/kit_pressable.h"

#include "desktop_kit/keyboard_focus.h"

namespace qb {

KitPressable::KitPressable(QWidget* parent, PressCore::Options options)
    : QWidget(parent), _press(
                           this, [this](PressCore::Trigger) { activate(); }, [this] { pressChanged(); }, options)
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
    _press.activate(PressCore::Trigger::accessible);
    return true;
}

bool KitPressable::event(QEvent* event)
{
    return _press.handle(event) || QWidget::event(event);
}

void KitPressable::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QWidget::changeEvent(event);
}

void KitPressable::pressChanged()
{
    update();
    const bool interacting = isHovered() || isPressed();
    if (interacting == std::exchange(_interacting, interacting))
        return;
    if (_onInteraction)
        _onInteraction(interacting);
}

} // namespace qb
