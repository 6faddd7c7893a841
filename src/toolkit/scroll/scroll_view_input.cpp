#include "toolkit/scroll/scroll_view.h"

#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_position.h"

#include <QKeyEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

// The scroll view's input: the wheel, touch and pen drags, the keys, and drags handed on from outside or
// passed on to another view.
namespace qb {

namespace {

// One wheel notch (120 eighths of a degree).
constexpr double kWheelNotch = 100.0;
constexpr double kArrowStep = 50.0;
constexpr double kPageFraction = 0.8;
// Moves Home or End makes before it gives up on content that never settles.
constexpr int kMaxKeyPasses = 8;

} // namespace

double ScrollView::mainAxisDelta(QPointF from, QPointF to) const
{
    switch (_axisDirection) {
    case AxisDirection::down:
        return from.y() - to.y();
    case AxisDirection::up:
        return to.y() - from.y();
    case AxisDirection::right:
        return from.x() - to.x();
    case AxisDirection::left:
        return to.x() - from.x();
    }
    return 0;
}

bool ScrollView::beginDrag(QPointF globalStart, QPointF globalNow)
{
    if (!_physics->acceptsDrag(_position->metrics(), mainAxisDelta(globalStart, globalNow))) {
        Q_EMIT dragRefused(globalStart, globalNow);
        return false;
    }
    _drag = Drag{globalStart};
    beginActivity(Activity::drag);
    updateDrag(globalNow);
    return true;
}

void ScrollView::updateDrag(QPointF globalPosition)
{
    if (!_drag)
        return;
    const double delta = mainAxisDelta(_drag->last, globalPosition);
    _drag->last = globalPosition;
    if (delta != 0)
        moveBy(delta);
}

void ScrollView::endDrag()
{
    if (!_drag)
        return;
    _drag.reset();
    goBallistic();
}

void ScrollView::pointerPressed(PointerKey pointer, QPointF at)
{
    if (_touchDrag.down(pointer, at))
        stopMotion();
}

void ScrollView::pointerMoved(PointerKey pointer, QPointF at)
{
    switch (_touchDrag.move(pointer, at)) {
    case DragRecogniser::Step::started:
        beginDrag(_touchDrag.start(), at);
        break;
    case DragRecogniser::Step::moved:
        updateDrag(at);
        break;
    default:
        break;
    }
}

void ScrollView::pointerReleased(PointerKey pointer)
{
    if (!_touchDrag.up(pointer))
        return;
    if (_drag)
        endDrag();
    else if (_activity == Activity::idle && _position->metrics().outOfRange())
        goBallistic();
}

void ScrollView::handleTouch(QTouchEvent* event)
{
    event->accept();
    if (event->points().isEmpty())
        return;
    const QEventPoint& point = event->points().first();
    const PointerKey pointer{event->pointingDevice(), point.id()};
    const QPointF at = point.globalPosition();
    if (event->type() == QEvent::TouchBegin)
        pointerPressed(pointer, at);
    else if (event->type() == QEvent::TouchUpdate)
        pointerMoved(pointer, at);
    else
        pointerReleased(pointer);
}

void ScrollView::tabletEvent(QTabletEvent* event)
{
    event->accept();
    const PointerKey pointer{event->pointingDevice(), event->points().isEmpty() ? 0 : event->points().first().id()};
    if (event->type() == QEvent::TabletPress)
        pointerPressed(pointer, event->globalPosition());
    else if (event->type() == QEvent::TabletMove)
        pointerMoved(pointer, event->globalPosition());
    else
        pointerReleased(pointer);
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    const bool vertical = axis() == Qt::Vertical;
    const QPoint pixelDelta = event->pixelDelta();
    const QPointF step = pixelDelta.isNull() ? QPointF(event->angleDelta()) / 120.0 * kWheelNotch : QPointF(pixelDelta);
    // A mouse wheel turns only vertically (Shift with it too): over a sideways view it moves the view
    // sideways, as on every desktop.
    const double sideways = step.x() != 0 ? step.x() : step.y();
    // Wheel deltas say how the content should move; a drag's positions say the same, so one mapping serves.
    const double delta = mainAxisDelta(QPointF(), vertical ? QPointF(0, step.y()) : QPointF(sideways, 0));
    switch (event->phase()) {
    case Qt::ScrollBegin:
        stopMotion();
        _drag = Drag{event->globalPosition()};
        beginActivity(Activity::drag);
        event->accept();
        return;
    case Qt::ScrollUpdate:
        if (!_drag) {
            _drag = Drag{event->globalPosition()};
            beginActivity(Activity::drag);
        }
        _drag->last = event->globalPosition();
        moveBy(delta);
        event->accept();
        return;
    case Qt::ScrollEnd:
        endDrag();
        event->accept();
        return;
    case Qt::ScrollMomentum:
    case Qt::NoScrollPhase:
        break;
    }
    if (_drag)
        endDrag();
    const double before = _position->pixels();
    if (delta == 0 || clampToRange(before + delta) == clampToRange(before)) {
        // Nothing to move here: an outer view may take it.
        event->ignore();
        return;
    }
    // A notch during a fling stops it and moves from where the fling stood; past an edge it still settles.
    beginActivity(Activity::wheel);
    moveBy(delta);
    goBallistic();
    event->accept();
}

void ScrollView::keyStep(double delta)
{
    const double target = clampToRange(_position->pixels() + delta);
    if (target == _position->pixels())
        return;
    beginActivity(Activity::wheel);
    setPixelsNotifying(target);
    goIdle();
}

void ScrollView::keyToEdge(bool end)
{
    // Content laid out lazily learns its true length as the rows at an end are built: the offset follows
    // that edge until it stands still, so one press reaches it.
    beginActivity(Activity::wheel);
    for (int pass = 0; pass < kMaxKeyPasses; ++pass) {
        const double edge =
            end ? std::max(_position->minScrollExtent(), _position->maxScrollExtent()) : _position->minScrollExtent();
        if (edge == _position->pixels())
            break;
        setPixelsNotifying(edge);
    }
    goIdle();
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    const bool vertical = axis() == Qt::Vertical;
    const double viewport = (vertical ? height() : width()) * kPageFraction;
    // Along the screen: positive goes down (or right), which is a growing offset unless the axis is reversed.
    const double sign = (_axisDirection == AxisDirection::up || _axisDirection == AxisDirection::left) ? -1.0 : 1.0;
    switch (event->key()) {
    case Qt::Key_Down:
        if (!vertical)
            break;
        keyStep(sign * kArrowStep);
        return;
    case Qt::Key_Up:
        if (!vertical)
            break;
        keyStep(-sign * kArrowStep);
        return;
    case Qt::Key_Right:
        if (vertical)
            break;
        keyStep(sign * kArrowStep);
        return;
    case Qt::Key_Left:
        if (vertical)
            break;
        keyStep(-sign * kArrowStep);
        return;
    case Qt::Key_PageDown:
        keyStep(sign * viewport);
        return;
    case Qt::Key_PageUp:
        keyStep(-sign * viewport);
        return;
    case Qt::Key_Home:
        if (!focusEdge(false))
            keyToEdge(sign < 0);
        return;
    case Qt::Key_End:
        if (!focusEdge(true))
            keyToEdge(sign > 0);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

ScrollView* ScrollView::nearest(const QWidget* from, std::optional<Qt::Orientation> axis)
{
    for (const QWidget* w = from; w; w = w->parentWidget()) {
        auto* view = qobject_cast<ScrollView*>(const_cast<QWidget*>(w));
        if (view && (!axis || view->axis() == *axis))
            return view;
    }
    return nullptr;
}

ScrollView* ScrollView::handOffDrag(const QWidget* child, Qt::Orientation axis, QPointF globalStart, QPointF globalNow)
{
    ScrollView* view = nearest(child, axis);
    if (!view || !view->beginDrag(globalStart, globalNow))
        return nullptr;
    return view;
}

} // namespace qb
