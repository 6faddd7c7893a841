#include "toolkit/press_core.h"

#include "toolkit/last_input.h"

#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QWidget>

namespace qb {

PressCore::PressCore(QWidget* widget, OnActivate onActivate, std::function<void()> onChanged, Options options)
    : _widget(widget), _onActivate(std::move(onActivate)), _onChanged(std::move(onChanged)), _options(options)
{
    LastInput::watch();
}

void PressCore::setActionable(bool actionable)
{
    _actionable = actionable;
    if (!actionable)
        cancel();
}

bool PressCore::isActionable() const
{
    return _actionable && _widget->isEnabled();
}

void PressCore::activate(Trigger trigger)
{
    if (!isActionable() || !_onActivate)
        return;
    // What the pointer pressed opens a sheet or a page: the focus comes back here when that closes.
    if (trigger == Trigger::pointer)
        LastInput::pointerActivated(_widget);
    _onActivate(trigger);
}

void PressCore::cancel()
{
    setStates(_hovered, false);
}

bool PressCore::handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (_options.pointer)
            setStates(true, _pressed);
        return false;
    case QEvent::Leave:
        setStates(false, _pressed);
        return false;
    case QEvent::Hide:
        setStates(false, false);
        return false;
    case QEvent::EnabledChange:
        if (!_widget->isEnabled())
            setStates(false, false);
        return false;
    case QEvent::MouseButtonDblClick:
        if (!_options.doubleClickPresses)
            return false;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return _options.pointer && mouseEvent(event);
    case QEvent::KeyPress:
        return keyPressed(event);
    default:
        return false;
    }
}

bool PressCore::mouseEvent(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at = mouse->position();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton || !isActionable())
            return false;
        _pressAt = at;
        setStates(_hovered, true);
        event->accept();
        return true;
    case QEvent::MouseMove:
        if (!_pressed)
            return false;
        if (_options.slop && QLineF(_pressAt, at).length() > *_options.slop)
            cancel();
        event->accept();
        return true;
    default: {
        if (mouse->button() != Qt::LeftButton || !_pressed)
            return false;
        // A press that wandered past the slop was cancelled already; without one, the release must be inside.
        // Hover is the pointer's entering and leaving, which Qt holds back while the button is down: a
        // release outside is known not to hover.
        const bool inside = _widget->rect().contains(at.toPoint());
        event->accept();
        setStates(_hovered && inside, false);
        if (_options.slop || inside)
            activate(Trigger::pointer);
        return true;
    }
    }
}

bool PressCore::keyPressed(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!isActionable() || !(key->key() == Qt::Key_Space || (enter && _options.enterActivates)))
        return false;
    event->accept();
    // Held down, the key repeats: it still acts once.
    if (!key->isAutoRepeat())
        activate(Trigger::key);
    return true;
}

void PressCore::setStates(bool hovered, bool pressed)
{
    if (hovered == _hovered && pressed == _pressed)
        return;
    _hovered = hovered;
    _pressed = pressed;
    if (_onChanged)
        _onChanged();
}

} // namespace qb
