#include "toolkit/scroll/hover_replay.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace qb {

void replayPointerOver(QWidget* view)
{
    // A pressed button means a drag or a press in progress, whose receiver must not change under it.
    if (!view->isVisible() || !view->underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    QWindow* window = view->window()->windowHandle();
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
