#include "toolkit/scroll/scroll_view.h"

#include "toolkit/focus_traversal.h"
#include "toolkit/overflow_layer.h"
#include "toolkit/scroll/keyed_rows_base.h"
#include "toolkit/scroll/refresh_control_slot.h"
#include "toolkit/scroll/scroll_content.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_focus_follower.h"
#include "toolkit/scroll/scroll_notification_observer.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scrollbar_thumb.h"
#include "toolkit/spring_simulation.h"
#include "toolkit/ticker.h"
#include "toolkit/timed_animation.h"

#include <QFocusEvent>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

// Layout passes before the view paints with what it has, so a position that never settles cannot hang it.
constexpr int kMaxLayoutPasses = 8;

void (*focusMarking)(ScrollView*) = nullptr;

} // namespace

ScrollView::ScrollView(AxisDirection axisDirection, QWidget* parent)
    : QWidget(parent), _axisDirection(axisDirection), _physics(std::make_shared<ClampingScrollPhysics>()),
      _internalController(std::make_unique<ScrollController>()),
      _touchDrag(this, axisOf(axisDirection), {.mouse = touchSlop, .touch = touchSlop}), _ticker(new Ticker(this)),
      _animation(new TimedAnimation(this)), _scrollbar(new ScrollbarThumb(this))
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Reached by Tab only: a click on its empty space lands on no control and leaves the focus where it was,
    // so what is typed next still goes there.
    setFocusPolicy(Qt::TabFocus);
    connect(_ticker, &Ticker::tick, this, &ScrollView::onBallisticTick);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPixelsNotifying(value.toDouble()); });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        if (_activity == Activity::animation)
            goBallistic();
    });
    adoptController(_internalController.get());
    new ScrollFocusFollower(this);
    if (focusMarking)
        focusMarking(this);
}

void ScrollView::setFocusMarking(void (*mark)(ScrollView* view))
{
    focusMarking = mark;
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
        OverflowLayer::markClipBoundary(content);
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
    stopMotion();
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

// The keys still reach the view from the row that has the focus; a stop of its own would show nothing. Focus
// handed to the view for a key goes on to the first stop it holds (the last, going back).
void ScrollView::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        if (const QList<QWidget*> stops = FocusTraversal::stopsOf(this); !stops.isEmpty() && stops.first() != this) {
            (reason == Qt::TabFocusReason ? stops.first() : stops.last())->setFocus(reason);
            return;
        }
    }
    _focusedAsStop = !holdsTabStop();
    QWidget::focusInEvent(event);
}

bool ScrollView::focusEdge(bool last)
{
    const QWidget* focus = window()->focusWidget();
    if (!focus || !_content || !_content->isAncestorOf(focus))
        return false;
    // The items of the lists this view shows (a feed's arrivals above its older shares), which may not be built
    // yet: the first of the topmost list, or the last of the lowest.
    QList<KeyedRowsBase*> lists;
    if (auto* own = qobject_cast<KeyedRowsBase*>(_content))
        lists.append(own);
    for (KeyedRowsBase* rows : _content->findChildren<KeyedRowsBase*>())
        if (!rows->isHidden() && ScrollView::nearest(rows) == this)
            lists.append(rows);
    std::sort(lists.begin(), lists.end(), [this](const QWidget* a, const QWidget* b) {
        return a->mapTo(_content, QPoint()).y() < b->mapTo(_content, QPoint()).y();
    });
    if (last)
        std::reverse(lists.begin(), lists.end());
    for (KeyedRowsBase* rows : std::as_const(lists))
        if (rows->focusEdgeRow(!last))
            return true;
    const QList<QWidget*> stops = FocusTraversal::stopsOf(_content);
    if (stops.isEmpty())
        return false;
    (last ? stops.last() : stops.first())->setFocus(Qt::TabFocusReason);
    return true;
}

bool ScrollView::holdsTabStop() const
{
    if (!_content)
        return false;
    const auto descendants = _content->findChildren<QWidget*>();
    return std::any_of(descendants.begin(), descendants.end(), FocusTraversal::takesTab);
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

void ScrollView::setScrollbarShown(bool shown)
{
    _scrollbarShown = shown;
    layoutNow();
}

void ScrollView::setScrollbarInset(int top)
{
    _scrollbarInset = top;
    layoutNow();
}

void ScrollView::layoutNow()
{
    if (!_position)
        return;
    if (_inLayout) {
        // A resize or a content change that arrives during a pass (rows built for the viewport make the
        // page's layout settle and resize the view) is laid out once this pass ends, not lost.
        _layoutAgain = true;
        return;
    }
    _inLayout = true;
    const ScrollMetrics before = _position->metrics();
    const bool hadDimensions = _position->hasContentDimensions();
    int rounds = 0;
    do {
        _layoutAgain = false;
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
    } while (_layoutAgain && ++rounds < kMaxLayoutPasses);
    _layoutAgain = false;
    _inLayout = false;
    if (!hadDimensions || _position->metrics() != before) {
        notify(ScrollNotification::Kind::metricsChanged);
        if (_controller)
            Q_EMIT _controller->changed();
    }
    if (_activity == Activity::idle && _position->metrics().outOfRange())
        goBallistic();
    passFocusInside();
}

// A view that took the focus as a stop while it held none (a page or sheet still loading) is no stop once its
// content brings one: the focus goes on to the first, as it would have had the content been there.
void ScrollView::passFocusInside()
{
    if (!_focusedAsStop || !hasFocus() || !holdsTabStop())
        return;
    _focusedAsStop = false;
    if (const QList<QWidget*> stops = FocusTraversal::stopsOf(this); !stops.isEmpty())
        stops.first()->setFocus(Qt::OtherFocusReason);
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
    // Content that fits in the viewport does not scroll, wherever its offset 0 lies.
    return _position->applyContentDimensions(-_extentBefore,
                                             std::max(-_extentBefore, _heldExtent + _extentAfter - viewport));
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
    if (_scrollbarShown)
        _scrollbar->follow();
    else
        _scrollbar->hide();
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
    _hover.schedule();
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
    // A settle begun afresh counts its time from now.
    _ticker->stop();
    _ticker->start();
}

void ScrollView::onBallisticTick(std::chrono::milliseconds elapsed)
{
    const double t = double(elapsed.count()) / 1000.0;
    const bool arrived = _spring->isDone(t);
    // The content or the viewport changed under the fling and its edge is no edge any more: it ends where
    // it is, and settles afresh towards the range as it is now.
    if (arrived || clampToRange(_springEnd) != _springEnd) {
        if (arrived)
            setPixelsNotifying(_springEnd);
        goIdle();
        goBallistic();
        return;
    }
    setPixelsNotifying(_spring->x(t));
}

void ScrollView::stopMotion()
{
    _ticker->stop();
    _animation->stop();
    // A fling or an animation stopped part way has ended: left marked as moving, the view would wait for an
    // end that never comes.
    if (_activity == Activity::ballistic || _activity == Activity::animation)
        goIdle();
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

void ScrollView::onRefreshChanged()
{
    layoutNow();
}

} // namespace qb
