/*
 * Follows one pointer from down through move to up or cancel, as a small state machine: a pending
 * gesture either becomes the owner's drag or is given up, in which case a scroll view may take
 * over its moves. Events of other pointers leave the state alone until the gesture ends.
 */
#include "toolkit/drag_recogniser.h"

#include "toolkit/scroll/scroll_view.h"

#include <QPointingDevice>
#include <QSinglePointEvent>
#include <cmath>

namespace qb {

bool PointerKey::isMouse() const
{
    return device && device->type() == QInputDevice::DeviceType::Mouse;
}

PointerKey PointerKey::of(const QSinglePointEvent& event)
{
    return {event.pointingDevice(), event.points().constFirst().id()};
}

DragRecogniser::DragRecogniser(QWidget* owner, std::optional<Qt::Orientation> axis, Slop slop)
    : _owner(owner), _axis(axis), _slop(slop)
{
}

double DragRecogniser::slopFor(PointerKey pointer) const
{
    return pointer.isMouse() ? _slop.mouse : _slop.touch;
}

bool DragRecogniser::down(PointerKey pointer, QPointF global)
{
    if (_pointer)
        return false;
    _pointer = pointer;
    _start = global;
    _phase = Phase::pending;
    _locks = _axis && ScrollView::nearest(_owner);
    return true;
}

DragRecogniser::Step DragRecogniser::move(PointerKey pointer, QPointF global)
{
    if (!tracks(pointer))
        return Step::ignored;
    switch (_phase) {
    case Phase::forwarding:
        // The view may be destroyed mid-gesture; the QPointer is then null and the moves go
        // nowhere.
        if (_forwardTo)
            _forwardTo->updateDrag(global);
        return Step::forwarded;
    case Phase::dragging:
        return Step::moved;
    case Phase::idle:
    case Phase::pending:
        break;
    }
    const QPointF d = global - _start;
    const double slop = slopFor(pointer);
    const bool horizontal = _axis == Qt::Horizontal;
    const double along = _locks ? std::abs(horizontal ? d.x() : d.y()) : std::max(std::abs(d.x()), std::abs(d.y()));
    const double across = _locks ? std::abs(horizontal ? d.y() : d.x()) : 0;
    // Tested before the other axis, so a move past the slop both ways, say (10, 12) with slop 8 on
    // a horizontal owner, starts the owner's drag.
    if (along > slop) {
        _phase = Phase::dragging;
        return Step::started;
    }
    if (across > slop)
        return giveUp(pointer, global);
    return Step::pending;
}

DragRecogniser::Step DragRecogniser::giveUp(PointerKey pointer, QPointF global)
{
    const Qt::Orientation other = _axis == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    _forwardTo = pointer.isMouse() ? nullptr : ScrollView::handOffDrag(_owner, other, _start, global);
    // Without a view to take it the gesture ends here, and the pointer's later moves are ignored.
    if (_forwardTo)
        _phase = Phase::forwarding;
    else
        cancel();
    return Step::gaveUp;
}

bool DragRecogniser::up(PointerKey pointer)
{
    if (!tracks(pointer))
        return false;
    cancel();
    return true;
}

void DragRecogniser::cancel()
{
    // A forwarded drag must be ended on its view before the pointer to it is cleared.
    if (_phase == Phase::forwarding && _forwardTo)
        _forwardTo->endDrag();
    _forwardTo.clear();
    _pointer.reset();
    _phase = Phase::idle;
}

} // namespace qb
