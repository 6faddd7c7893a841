/*
 * Keeps the window's geometry and the pointer's place from the start of a drag, then works out
 * each new geometry from those, so rounding or clamping never adds up over many events.
 */
#include "platform/window/manual_window_drag.h"

#include "platform/window/window_edges.h"

#include <QMouseEvent>

namespace qb {

ManualWindowDrag::ManualWindowDrag(QWidget* window) : _window(window)
{
}

void ManualWindowDrag::startMove(QPoint pressedAt, QPoint pointer)
{
    start({}, pressedAt);
    // Press at x 100, pointer now at 108, window at 50: it moves to 58, which keeps the pressed
    // spot under the pointer.
    if (_window)
        _window->move(_startPosition + pointer - _origin);
}

void ManualWindowDrag::startResize(Qt::Edges edges, QPoint globalPosition)
{
    start(edges, globalPosition);
}

void ManualWindowDrag::start(Qt::Edges edges, QPoint globalPosition)
{
    if (!_window)
        return;
    _active = true;
    _edges = edges;
    _origin = globalPosition;
    // Both are kept because `setGeometry` works without the window frame and `move` with it.
    _startGeometry = _window->geometry();
    _startPosition = _window->pos();
}

bool ManualWindowDrag::follow(const QMouseEvent& event)
{
    if (!_active || !_window)
        return false;
    const bool resizing = _edges != Qt::Edges();
    const bool released = event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton;
    const bool moved = event.type() == QEvent::MouseMove && (event.buttons() & Qt::LeftButton);
    if (moved || released) {
        // The release lands where the pointer ended, which a compressed last move may not have said.
        const QPoint delta = event.globalPosition().toPoint() - _origin;
        if (resizing)
            _window->setGeometry(resizedGeometry(_startGeometry, _edges, delta, _window->minimumSize()));
        else
            _window->move(_startPosition + delta);
    }
    // A move without the left button means the release went elsewhere; the drag ends without
    // moving the window.
    if (released || (event.type() == QEvent::MouseMove && !moved))
        _active = false;
    return resizing;
}

} // namespace qb
