#include "toolkit/scroll/scroll_view.h"

#include "toolkit/scroll/refresh_control_slot.h"
#include "toolkit/scroll/scroll_content.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_notification_observer.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scrollbar_thumb.h"
#include "toolkit/spring_simulation.h"
#include "toolkit/ticker.h"
#include "toolkit/timed_animation.h"

#include <QKeyEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

namespace qb {

namespace {

// A touch or pen press becomes a drag once it has moved this far.
constexpr double kTouchSlop = 18.0;
// One wheel notch (120 eighths of a degree).
constexpr double kWheelNotch = 100.0;
constexpr double kArrowStep = 50.0;
constexpr double kPageFraction = 0.8;
// Layout passes before the view paints with what it has, so a position that never settles cannot hang it.
constexpr int kMaxLayoutPasses = 8;

} // namespace

ScrollView::ScrollView(AxisDirection axisDirection, QWidget* parent)
    : QWidget(parent), _axisDirection(axisDirection), _physics(std::make_shared<ClampingScrollPhysics>()),
      _internalController(std::make_unique<ScrollController>()), _ticker(new Ticker(this)),
      _animation(new TimedAnimation(this)), _scrollbar(new ScrollbarThumb(this))
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    connect(_ticker, &Ticker::tick, this, &ScrollView::onBallisticTick);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPixelsNotifying(value.toDouble()); });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        if (_activity == Activity::animation)
            goBallistic();
    });
    adoptController(_internalController.get());
}

ScrollView::~ScrollView()
{
    if (_controller)
        _controller->detach(this);
}

void ScrollView::setContent(QWidget* content)
{
    if (content == _content)
        return;
    delete _content;
    _content = content;
    if (content) {
        content->setParent(this);
        content->show();
        _scrollbar->raise();
        if (_refresh)
            _refresh->raise();
    }
    layoutNow();
}

void ScrollView::setController(ScrollController* controller)
{
    _ownController = controller;
    if (controller)
        adoptController(controller);
    else
        resolvePrimary();
}

ScrollController& ScrollView::controller() const
{
    return *_controller;
}

void ScrollView::resolvePrimary()
{
    if (_ownController)
        return;
    _primary = maybeScopeOf<PrimaryScrollController>(parentWidget() ? parentWidget() : this);
    ScrollController* primary = _primary ? _primary->controller() : nullptr;
    if (primary && (!primary->hasClients() || primary->view() == this))
        adoptController(primary);
    else if (!_controller || _controller == primary || !primary)
        adoptController(_internalController.get());
}

void ScrollView::adoptController(ScrollController* controller)
{
    if (controller == _controller)
        return;
    stopMotion();
    if (_controller)
        _controller->detach(this);
    _controller = controller;
    // The new position takes over where the old one stood, so a rebuilt screen keeps its place. Before the view
    // is first shown nobody has seen a place: the internal stand-in it was built with hands nothing over, so
    // the controller it takes once placed makes a fresh position.
    std::unique_ptr<ScrollPosition> old = std::move(_position);
    _position = controller->createPosition(_shown ? old.get() : nullptr);
    controller->attach(this);
    layoutNow();
}

void ScrollView::controllerGone(ScrollController* controller)
{
    if (controller != _controller)
        return;
    _controller = nullptr;
    _position.reset();
    adoptController(_internalController.get());
}

void ScrollView::setPhysics(std::shared_ptr<const ScrollPhysics> physics)
{
    _physics = std::move(physics);
    layoutNow();
}

void ScrollView::setRefreshControl(RefreshControlSlot* slot)
{
    delete _refresh;
    _refresh = slot;
    if (slot) {
        slot->setParent(this);
        slot->raise();
        connect(slot, &RefreshControlSlot::changed, this, &ScrollView::onRefreshChanged);
    }
    layoutNow();
}

RefreshControlSlot* ScrollView::refreshControl() const
{
    return _refresh;
}

ScrollMetrics ScrollView::metrics() const
{
    return _position->metrics();
}

double ScrollView::pixels() const
{
    return _position->pixels();
}

double ScrollView::clampToRange(double pixels) const
{
    return std::clamp(pixels, _position->minScrollExtent(),
                      std::max(_position->minScrollExtent(), _position->maxScrollExtent()));
}

bool ScrollView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        layoutNow();
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        handleTouch(static_cast<QTouchEvent*>(event));
        return true;
    case QEvent::ParentChange:
    case QEvent::Polish:
        resolvePrimary();
        break;
    case QEvent::Show:
        _shown = true;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutNow();
}

void ScrollView::contentChanged()
{
    layoutNow();
}

void ScrollView::layoutNow()
{
    if (_inLayout || !_position)
        return;
    _inLayout = true;
    const ScrollMetrics before = _position->metrics();
    const bool hadDimensions = _position->hasContentDimensions();
    for (int pass = 0; pass < kMaxLayoutPasses && !layoutPass(); ++pass) {
    }
    placeChildren();
    if (_refresh) {
        const double pulled = std::max(0.0, _heldExtent + _position->minScrollExtent() - _position->pixels());
        _refresh->follow(pulled);
        const double held = _refresh->heldExtent();
        if (held != _heldExtent) {
            // The area opens or closes in front of the content without moving what is on screen.
            _position->correctPixels(_position->pixels() + held - _heldExtent);
            _heldExtent = held;
            layoutPass();
            placeChildren();
        }
    }
    _inLayout = false;
    if (!hadDimensions || _position->metrics() != before) {
        notify(ScrollNotification::Kind::metricsChanged);
        if (_controller)
            Q_EMIT _controller->changed();
    }
    if (_activity == Activity::idle && _position->metrics().outOfRange())
        goBallistic();
}

bool ScrollView::layoutPass()
{
    ++_layoutCount;
    const bool vertical = axis() == Qt::Vertical;
    const double viewport = vertical ? height() : width();
    const int cross = vertical ? width() : height();
    const bool reversed = _axisDirection == AxisDirection::up || _axisDirection == AxisDirection::left;
    _position->_viewport = viewport;
    _position->_axisDirection = _axisDirection;
    ScrollContentLayout layout;
    if (auto* lazy = dynamic_cast<ScrollContent*>(_content.data())) {
        layout = lazy->layoutContent(_position->pixels() - _heldExtent, viewport, cross, reversed);
        if (layout.correction != 0 && _position->hasPixels()) {
            _position->correctPixels(_position->pixels() + layout.correction);
            return false;
        }
    } else if (_content) {
        const QSize hint = _content->sizeHint();
        if (vertical)
            layout.extentAfter = _content->hasHeightForWidth() ? _content->heightForWidth(cross) : hint.height();
        else
            layout.extentAfter = hint.width();
    }
    _extentBefore = layout.extentBefore;
    _extentAfter = layout.extentAfter;
    return _position->applyContentDimensions(-_extentBefore, std::max(0.0, _heldExtent + _extentAfter - viewport));
}

void ScrollView::placeChildren()
{
    const bool vertical = axis() == Qt::Vertical;
    const double viewport = vertical ? height() : width();
    const double total = _extentBefore + _extentAfter;
    // Distance from the viewport's leading edge to the content's leading edge.
    const double lead = _heldExtent - _position->pixels() - _extentBefore;
    if (_content) {
        const int length = int(std::ceil(total));
        switch (_axisDirection) {
        case AxisDirection::down:
            _content->setGeometry(0, int(std::lround(lead)), width(), length);
            break;
        case AxisDirection::up:
            _content->setGeometry(0, int(std::lround(viewport - lead - total)), width(), length);
            break;
        case AxisDirection::right:
            _content->setGeometry(int(std::lround(lead)), 0, length, height());
            break;
        case AxisDirection::left:
            _content->setGeometry(int(std::lround(viewport - lead - total)), 0, length, height());
            break;
        }
    }
    if (_refresh) {
        const double open = std::max(0.0, lead + _extentBefore);
        _refresh->setGeometry(0, 0, width(), int(std::lround(open)));
        _refresh->setVisible(open > 0);
    }
    _scrollbar->follow();
}

void ScrollView::notify(ScrollNotification::Kind kind, double delta)
{
    ScrollNotification notification;
    notification.kind = kind;
    notification.metrics = _position->metrics();
    notification.delta = delta;
    if (_drag && kind != ScrollNotification::Kind::metricsChanged)
        notification.drag = DragDetails{_drag->last};
    const QPointer<ScrollView> self = this;
    Q_EMIT scrollNotification(notification);
    if (self)
        ScrollNotificationObserver::dispatch(this, notification);
}

void ScrollView::setPixelsNotifying(double pixels)
{
    const double old = _position->pixels();
    if (pixels == old)
        return;
    _position->correctPixels(pixels);
    layoutNow();
    notify(ScrollNotification::Kind::update, _position->pixels() - old);
    if (_controller)
        Q_EMIT _controller->changed();
}

void ScrollView::moveBy(double delta)
{
    const double target = _position->pixels() + delta;
    // Only a drag (touch, pen, a touchpad's phased scroll) may pull past an edge; a notch or a key never does.
    double next = target;
    if (!(_drag && _physics->bounces())) {
        // Clamp towards the range, never pulling an offset that is already past an edge further out.
        const double low = std::min(_position->minScrollExtent(), _position->pixels());
        const double high =
            std::max(std::max(_position->maxScrollExtent(), _position->minScrollExtent()), _position->pixels());
        next = std::clamp(target, low, high);
    }
    setPixelsNotifying(next);
    if (next != target)
        notify(ScrollNotification::Kind::overscroll, target - next);
}

void ScrollView::beginActivity(Activity activity)
{
    const bool wasIdle = _activity == Activity::idle;
    if (activity != Activity::ballistic)
        _ticker->stop();
    if (activity != Activity::animation)
        _animation->stop();
    _activity = activity;
    if (wasIdle)
        notify(ScrollNotification::Kind::start);
}

void ScrollView::goIdle()
{
    _ticker->stop();
    _animation->stop();
    if (_activity == Activity::idle)
        return;
    _activity = Activity::idle;
    notify(ScrollNotification::Kind::end);
}

void ScrollView::goBallistic()
{
    const ScrollMetrics m = _position->metrics();
    if (!m.outOfRange()) {
        goIdle();
        return;
    }
    const double edge = clampToRange(m.pixels);
    if (!_physics->bounces()) {
        beginActivity(Activity::ballistic);
        setPixelsNotifying(edge);
        goIdle();
        return;
    }
    // Within a physical pixel of the edge, and slower than 20 of them a second, counts as arrived.
    const double physical = 1.0 / devicePixelRatioF();
    _spring = std::make_unique<SpringSimulation>(_physics->spring(), m.pixels, edge, 0.0,
                                                 Tolerance{physical, 1e-3, 20.0 * physical});
    _springEnd = edge;
    beginActivity(Activity::ballistic);
    _ticker->start();
}

void ScrollView::onBallisticTick(std::chrono::milliseconds elapsed)
{
    const double t = double(elapsed.count()) / 1000.0;
    if (_spring->isDone(t)) {
        setPixelsNotifying(_springEnd);
        goIdle();
        return;
    }
    setPixelsNotifying(_spring->x(t));
}

void ScrollView::stopMotion()
{
    _ticker->stop();
    _animation->stop();
}

void ScrollView::jumpTo(double pixels)
{
    if (!_position)
        return;
    beginActivity(Activity::animation);
    setPixelsNotifying(pixels);
    goBallistic();
}

void ScrollView::animateTo(double pixels, std::chrono::milliseconds duration, QEasingCurve curve)
{
    if (_drag)
        return;
    beginActivity(Activity::animation);
    _animation->stop();
    _animation->setStartValue(_position->pixels());
    _animation->setEndValue(pixels);
    _animation->setDuration(int(duration.count()));
    _animation->setEasingCurve(curve);
    _animation->start();
}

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

void ScrollView::pointerPressed(QPointF at)
{
    _pressAt = at;
    stopMotion();
}

void ScrollView::pointerMoved(QPointF at)
{
    if (_drag) {
        updateDrag(at);
    } else if (_pressAt && std::abs(mainAxisDelta(*_pressAt, at)) >= kTouchSlop) {
        const QPointF start = *_pressAt;
        _pressAt.reset();
        beginDrag(start, at);
    }
}

void ScrollView::pointerReleased()
{
    _pressAt.reset();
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
    const QPointF at = event->points().first().globalPosition();
    if (event->type() == QEvent::TouchBegin)
        pointerPressed(at);
    else if (event->type() == QEvent::TouchUpdate)
        pointerMoved(at);
    else
        pointerReleased();
}

void ScrollView::tabletEvent(QTabletEvent* event)
{
    event->accept();
    if (event->type() == QEvent::TabletPress)
        pointerPressed(event->globalPosition());
    else if (event->type() == QEvent::TabletMove)
        pointerMoved(event->globalPosition());
    else
        pointerReleased();
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    const bool vertical = axis() == Qt::Vertical;
    const QPoint pixelDelta = event->pixelDelta();
    const QPointF step = pixelDelta.isNull() ? QPointF(event->angleDelta()) / 120.0 * kWheelNotch : QPointF(pixelDelta);
    // Wheel deltas say how the content should move; a drag's positions say the same, so one mapping serves.
    const double delta = mainAxisDelta(QPointF(), vertical ? QPointF(0, step.y()) : QPointF(step.x(), 0));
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
    if (delta == 0 || clampToRange(before + delta) == clampToRange(before) || _activity == Activity::ballistic) {
        // Nothing to move here: an outer view may take it.
        event->ignore();
        return;
    }
    beginActivity(Activity::wheel);
    moveBy(delta);
    goIdle();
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

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    const bool vertical = axis() == Qt::Vertical;
    const double viewport = (vertical ? height() : width()) * kPageFraction;
    // Along the screen: positive goes down (or right), which is a growing offset unless the axis is reversed.
    const double sign = (_axisDirection == AxisDirection::up || _axisDirection == AxisDirection::left) ? -1.0 : 1.0;
    const double far = 1e12;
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
        keyStep(-sign * far);
        return;
    case Qt::Key_End:
        keyStep(sign * far);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ScrollView::onRefreshChanged()
{
    layoutNow();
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
