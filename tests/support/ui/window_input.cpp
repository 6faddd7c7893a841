/*
 * Turns a test's gestures into Qt events sent straight to the native window handle, so each is
 * handled before the call returns. Clicks, drags and double clicks are built from press, move and
 * release, which share the set of held buttons. The window needs its handle, so it must be shown
 * first.
 */
#include "support/ui/window_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace qb {

QPoint WindowInput::pointOf(const QWidget* target, QPoint at) const
{
    // (0, 0) counts as null, so it gives the centre and not the top left corner.
    return target->mapTo(_window, at.isNull() ? target->rect().center() : at);
}

void WindowInput::mouse(int type, QPoint at, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::Type(type), QPointF(at), QPointF(_window->mapToGlobal(at)), button, _held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(_window->windowHandle(), &event);
}

void WindowInput::press(QPoint at, Qt::MouseButton button)
{
    // Changed before sending: a press event lists its own button as held, a release event does
    // not.
    _held |= button;
    mouse(QEvent::MouseButtonPress, at, button);
}

void WindowInput::move(QPoint to)
{
    mouse(QEvent::MouseMove, to, Qt::NoButton);
}

void WindowInput::release(QPoint at, Qt::MouseButton button)
{
    _held &= ~button;
    mouse(QEvent::MouseButtonRelease, at, button);
}

void WindowInput::click(QPoint at, Qt::MouseButton button)
{
    press(at, button);
    release(at, button);
}

void WindowInput::doubleClick(QPoint at)
{
    click(at);
    // The double click replaces the second press, so the button is marked held here.
    _held |= Qt::LeftButton;
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    release(at);
}

void WindowInput::click(const QWidget* target, QPoint at, Qt::MouseButton button)
{
    click(pointOf(target, at), button);
}

void WindowInput::drag(QPoint from, QPoint to, int steps)
{
    press(from);
    // Counted from the start each time, so rounding does not add up: 0 to 10 in 4 steps gives 3,
    // 5, 8, 10.
    for (int step = 1; step <= steps; ++step)
        move(from + (to - from) * step / steps);
    release(to);
}

void WindowInput::wheel(QPoint at, QPoint angleDelta)
{
    QWheelEvent event(QPointF(at), QPointF(_window->mapToGlobal(at)), QPoint(), angleDelta, _held, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(_window->windowHandle(), &event);
}

void WindowInput::key(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // If the press moves the focus, as Tab does, the release goes to the newly focused widget.
    QCoreApplication::sendEvent(_window->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(_window->windowHandle(), &release);
}

void WindowInput::typeText(const QString& text)
{
    for (const QChar c : text)
        key(c.toUpper().unicode(), Qt::NoModifier, QString(c)); // a letter's key is its upper case
}

void focusAfterAKey(QWidget* target, Qt::FocusReason reason)
{
    target->setFocus(reason);
    WindowInput(target->window()).key(Qt::Key_F20);
}

} // namespace qb
