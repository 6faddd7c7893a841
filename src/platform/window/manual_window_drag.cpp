#include "platform/window/manual_window_drag.h"

#include "platform/window/window_edges.h"

#include <QMouseEvent>

namespace qb {

ManualWindowDrag::ManualWindowDrag(QWidget* window) : _window(window)
{
}

void ManualWindowDrag::startMove(QPoint globalPosition)
{
    start({}, globalPosition);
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
    _startGeometry = _window->geometry();
    _startPosition = _window->pos();
}

bool ManualWindowDrag::follow(const QMouseEvent& event)
{
    if (!_active || !_window)
        return false;
    const bool resizing = _edges != Qt::Edges();
    const bool released = event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton;
    if (released || (event.type() == QEvent::MouseMove && !(event.buttons() & Qt::LeftButton))) {
        _active = false;
        return resizing;
    }
    if (event.type() != QEvent::MouseMove)
        return resizing;
    const QPoint delta = event.globalPosition().toPoint() - _origin;
    if (resizing)
        _window->setGeometry(resizedGeometry(_startGeometry, _edges, delta, _window->minimumSize()));
    else
        _window->move(_startPosition + delta);
    return resizing;
}

} // namespace qb
