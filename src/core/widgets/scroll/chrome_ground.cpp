/*
 * Passes mouse gestures that the child leaves to the ground on to the drag region lying under it.
 * The press decides whether the region takes the gesture, and later moves and the release follow
 * that decision wherever the pointer goes.
 */
#include "core/widgets/scroll/chrome_ground.h"

#include "core/widgets/window/window_drag_region.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace qb {

ChromeGround::ChromeGround(QWidget* child, QWidget* parent)
    : DissolveGround(child, parent), _dragRegion(new WindowDragRegion(this))
{
    // Under the child: the header's controls in the band keep their clicks.
    _dragRegion->lower();
}

void ChromeGround::mousePressEvent(QMouseEvent* event)
{
    _dragging = _dragRegion->isActive() && _dragRegion->geometry().contains(event->position().toPoint());
    toDragRegion(event);
}

void ChromeGround::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void ChromeGround::mouseMoveEvent(QMouseEvent* event)
{
    toDragRegion(event);
}

void ChromeGround::mouseReleaseEvent(QMouseEvent* event)
{
    toDragRegion(event);
    // Cleared only after forwarding, or the region would never get its release.
    _dragging = false;
}

void ChromeGround::toDragRegion(QMouseEvent* event)
{
    if (!_dragging) {
        event->ignore();
        return;
    }
    // The region is a sibling of the child, so the position is remapped into its coordinates.
    QMouseEvent mapped(event->type(), _dragRegion->mapFrom(this, event->position()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    QCoreApplication::sendEvent(_dragRegion, &mapped);
}

} // namespace qb
