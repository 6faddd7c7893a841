#pragma once

#include "toolkit/drag_recogniser.h"
#include "toolkit/scope.h"
#include "toolkit/scroll/hover_replay.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_metrics.h"
#include "toolkit/view_subscription.h"

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

class QTouchEvent;
class QVariantAnimation;

namespace qb {

class RefreshControlSlot;
class ScrollController;
class ScrollPhysics;
class ScrollPosition;
class ScrollbarThumb;
class SpringSimulation;
class Ticker;
class PrimaryScrollController;

// A viewport that moves one content widget along its axis by a fractional offset. It takes the wheel (a
// notch moves within the range; a touchpad's phased scroll counts as a drag), drags by touch or pen (never
// the mouse; one that sets off across the axis goes to the nearest view on that axis), the arrow, page and
// Home/End keys, and shows a thin scrollbar. Every move is told as a
// ScrollNotification to the views around it. Without a controller of its own it takes the primary controller
// of the scope above it, if that one is free, else an internal one.
class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(AxisDirection axisDirection = AxisDirection::down, QWidget* parent = nullptr);
    ~ScrollView() override;

    // The view owns the content; it is sized across the axis to the view and along it to its extent.
    void setContent(QWidget* content);
    QWidget* content() const { return _content; }

    // A controller of the view's own (not owned), or none to take the primary one.
    void setController(ScrollController* controller);
    ScrollController& controller() const;
    ScrollPosition* position() const { return _position.get(); }

    void setPhysics(std::shared_ptr<const ScrollPhysics> physics);
    const ScrollPhysics& physics() const { return *_physics; }

    AxisDirection axisDirection() const { return _axisDirection; }
    Qt::Orientation axis() const { return axisOf(_axisDirection); }
    ScrollMetrics metrics() const;
    double pixels() const;

    // Puts the offset at `pixels` (an offset past an edge springs or clamps back).
    void jumpTo(double pixels);
    void animateTo(double pixels, std::chrono::milliseconds duration, QEasingCurve curve);
    // Lays out again now, after the content's extent changed.
    void contentChanged();
    // Whether the thin scrollbar shows while the content overflows (it does unless told otherwise).
    void setScrollbarShown(bool shown);
    // The scroll bar starts this far below the top edge, under a header pinned over the content.
    void setScrollbarInset(int top);
    int scrollbarInset() const { return _scrollbarInset; }

    // The leading area a pull opens (owned). Only on a vertical view.
    void setRefreshControl(RefreshControlSlot* slot);
    RefreshControlSlot* refreshControl() const;

    // A drag driven from outside: a child that claimed a touch or pen gesture and then gave it up (a selector
    // seeing a move along this view's axis) hands the rest of it on here, positions in global coordinates.
    // beginDrag answers whether the view took the drag (its physics may refuse it).
    bool beginDrag(QPointF globalStart, QPointF globalNow);
    void updateDrag(QPointF globalPosition);
    void endDrag();
    bool isDragging() const { return _drag.has_value(); }

    // The nearest scroll view at `from` or above it, on `axis` when given.
    static ScrollView* nearest(const QWidget* from, std::optional<Qt::Orientation> axis = {});
    // Hands a gesture that `child` gives up to the nearest scroll view on `axis` above it; the view that took
    // it, or none. The child forwards the rest of the gesture with updateDrag and endDrag.
    static ScrollView* handOffDrag(const QWidget* child, Qt::Orientation axis, QPointF globalStart, QPointF globalNow);

    // What marks a view that holds the keyboard's focus itself, set once by the kit (the views made before
    // it is set go unmarked).
    static void setFocusMarking(void (*mark)(ScrollView* view));

    // Whether something in the content takes Tab: then the view itself is no stop.
    bool holdsTabStop() const;

    // How many times the view laid its content out (tests see a layout that was not settled run again).
    int layoutCount() const { return _layoutCount; }

Q_SIGNALS:
    // This view's own notifications (depth 0) and those of views nested in it (depth above 0).
    void scrollNotification(const qb::ScrollNotification& notification);
    // The physics refused a drag; what lies around the view may take the gesture.
    void dragRefused(QPointF globalStart, QPointF globalNow);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    friend class ScrollController;
    friend class ScrollbarThumb;

    enum class Activity { idle, drag, wheel, ballistic, animation };
    // A touch or pen press becomes a drag once it has moved this far.
    static constexpr double touchSlop = 18;

    void controllerGone(ScrollController* controller);
    void adoptController(ScrollController* controller);
    void resolvePrimary();
    void layoutNow();
    bool layoutPass();
    void passFocusInside();
    void placeChildren();
    // Moves the offset by a person's or the wheel's doing and tells it.
    void moveBy(double delta);
    void setPixelsNotifying(double pixels);
    void notify(ScrollNotification::Kind kind, double delta = 0);
    void beginActivity(Activity activity);
    void goIdle();
    void goBallistic();
    void stopMotion();
    void onBallisticTick(std::chrono::milliseconds elapsed);
    void onRefreshChanged();
    double mainAxisDelta(QPointF from, QPointF to) const;
    double clampToRange(double pixels) const;
    // Touch and pen alike: a press becomes a drag past the slop; one across the axis goes to a view on that axis.
    void pointerPressed(PointerKey pointer, QPointF at);
    void pointerMoved(PointerKey pointer, QPointF at);
    void pointerReleased(PointerKey pointer);
    void handleTouch(QTouchEvent* event);
    void keyStep(double delta);
    // Home and End: to the minimum extent, or the maximum (`end`).
    void keyToEdge(bool end);
    // Home and End from a stop inside: the focus goes to the first item (or the last, `last`) and shows.
    bool focusEdge(bool last);

    AxisDirection _axisDirection;
    QPointer<QWidget> _content;
    std::shared_ptr<const ScrollPhysics> _physics;
    // The controller in use: given, primary, or the internal one.
    QPointer<ScrollController> _controller;
    QPointer<ScrollController> _ownController;
    std::unique_ptr<ScrollController> _internalController;
    std::unique_ptr<ScrollPosition> _position;
    QPointer<PrimaryScrollController> _primary;
    Activity _activity = Activity::idle;
    struct Drag {
        QPointF last;
    };
    std::optional<Drag> _drag;
    // Touch and pen presses, until they drag this view or one on the other axis.
    DragRecogniser _touchDrag;
    Ticker* _ticker;
    std::unique_ptr<SpringSimulation> _spring;
    double _springEnd = 0;
    QVariantAnimation* _animation;
    double _extentBefore = 0;
    double _extentAfter = 0;
    double _heldExtent = 0;
    int _layoutCount = 0;
    bool _inLayout = false;
    bool _layoutAgain = false;
    // Shown at least once.
    bool _shown = false;
    ScrollbarThumb* _scrollbar;
    // Hover follows the content that moved under a still pointer, once per turn.
    ViewSubscription _hover{[this] { replayPointerOver(this); }};
    // It took the focus while nothing in it took any.
    bool _focusedAsStop = false;
    bool _scrollbarShown = true;
    int _scrollbarInset = 0;
    QPointer<RefreshControlSlot> _refresh;
};

} // namespace qb
