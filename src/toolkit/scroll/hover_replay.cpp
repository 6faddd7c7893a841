#include "toolkit/scroll/hover_replay.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace qb {

HoverReplay::HoverReplay(QWidget* view) : QObject(view), _view(view)
{
}

void HoverReplay::contentMoved()
{
    if (_pending)
        return;
    _pending = true;
    QMetaObject::invokeMethod(this, &HoverReplay::_replay, Qt::QueuedConnection);
}

void HoverReplay::_replay()
{
    _pending = false;
    // A pressed button means a drag or a press in progress, whose receiver must not change under it.
    if (!_view || !_view->isVisible() || !_view->underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    QWindow* window = _view->window()->windowHandle();
    if (!window)
        return;
    const QPointF global = QCursor::pos(window->screen());
    const QPointF local = window->mapFromGlobal(global);
    if (!QRectF(QPointF(), window->size()).contains(local))
        return;
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                     QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

} // namespace qb
