/*
 * Drives a ScrollView with wheel, touch, key, focus, resize and controller changes, and checks the
 * offset, the place of the content and the notifications that follow. Input goes in as real Qt
 * events, through the helpers or sendEvent, or as direct calls such as jumpTo(); results are read
 * back from pixels(), metrics() and the recorded notifications. Springs run on a FakeTime, so a
 * test has to advance it before it can see a settle move or end. Many numbers share one geometry:
 * content 1000 long in a 300 high viewport scrolls from 0 to 700, and one wheel notch of 120 moves
 * it by 100.
 */
#include "support/fake_time.h"
#include "toolkit/scroll/scroll_content.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_focus_follower.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_notification_observer.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Kind = ScrollNotification::Kind;

// Content of a fixed length along the axis.
class Block : public QWidget {
public:
    explicit Block(QSize size) : _size(size) {}
    QSize sizeHint() const override { return _size; }
    // Only changes the hint and announces it: updateGeometry() posts a layout request, so a test
    // has to deliver that request or call contentChanged() before it reads the view. A negative
    // `by` shrinks the block.
    void grow(int by)
    {
        _size.rheight() += by;
        updateGeometry();
    }

private:
    QSize _size;
};

// Content with a part before offset 0.
class Anchored : public QWidget, public ScrollContent {
public:
    // Ignores its arguments and answers with fixed lengths before and after offset 0. In a 300
    // high viewport the range is then -120 to 1000 - 300 = 700.
    ScrollContentLayout layoutContent(double, double, int, bool) override { return {before, after, 0}; }
    double before = 120;
    double after = 1000;
};

struct Recorded {
    QList<ScrollNotification> all;
    // Keeps the order of arrival, so constFirst() and constLast() on the result are the earliest
    // and latest of that kind.
    QList<ScrollNotification> of(Kind kind) const
    {
        QList<ScrollNotification> out;
        for (const auto& n : all)
            if (n.kind == kind)
                out.append(n);
        return out;
    }
};

// The recorder lives on the heap and is deleted when `view` is destroyed, so callers neither
// delete it nor read it after the view is gone. It hears only what is sent after this call.
Recorded* record(ScrollView* view)
{
    auto* recorded = new Recorded;
    QObject::connect(view, &ScrollView::scrollNotification, view,
                     [recorded](const ScrollNotification& n) { recorded->all.append(n); });
    QObject::connect(view, &QObject::destroyed, [recorded] { delete recorded; });
    return recorded;
}

// Member order matters here: `time` is built before the view and destroyed after it, so the view
// lives wholly on fake time, and `content` is already made when the constructor body hands it
// over. The raw pointer stays so that tests can read where the content stands.
struct Fixture {
    explicit Fixture(std::shared_ptr<const ScrollPhysics> physics)
    {
        view.resize(400, 300);
        view.setPhysics(std::move(physics));
        view.setContent(content);
        view.show();
    }
    FakeTime time;
    ScrollView view;
    Block* content = new Block(QSize(400, 1000));
};

TEST(ScrollView, NotificationsBubbleThroughOuterViewsEachAddingOneToTheDepth)
{
    FakeTime time;
    QWidget host;
    auto* observer = new ScrollNotificationObserver(&host);
    auto* outer = new ScrollView(AxisDirection::down, &host);
    outer->setGeometry(0, 0, 400, 300);
    auto* column = new Block(QSize(400, 1000));
    auto* inner = new ScrollView(AxisDirection::right, column);
    inner->setGeometry(0, 100, 400, 80);
    inner->setContent(new Block(QSize(2000, 80)));
    outer->setContent(column);
    host.resize(400, 300);
    host.show();

    QList<std::pair<Kind, int>> seenByObserver;
    QObject::connect(observer, &ScrollNotificationObserver::notified, [&](const ScrollNotification& n) {
        seenByObserver.append({n.kind, n.depth});
    });
    Recorded* atOuter = record(outer);
    Recorded* atInner = record(inner);

    // Qt offers a wheel event that is not accepted to the parent widget next. Accepting it here is
    // what keeps the outer view from scrolling too, although it still hears the notifications.
    EXPECT_TRUE(testing::sendWheel(inner, QPoint(-120, 0)));
    ASSERT_FALSE(atInner->all.isEmpty());
    for (const auto& n : atInner->all) {
        EXPECT_EQ(n.depth, 0);
        EXPECT_EQ(n.metrics.axis(), Qt::Horizontal);
    }
    EXPECT_EQ(atInner->of(Kind::update).constFirst().metrics.pixels, 100);
    // The outer view hears the nested list at depth 1 and has not moved.
    ASSERT_EQ(atOuter->all.size(), atInner->all.size());
    for (const auto& n : atOuter->all)
        EXPECT_EQ(n.depth, 1);
    EXPECT_EQ(outer->pixels(), 0);

    // Drops what the inner notch left behind, so the comparison below covers one notch on the
    // outer view alone: a complete start, update and end, all at depth 0.
    seenByObserver.clear();
    testing::sendWheel(outer, QPoint(0, -120));
    EXPECT_EQ(outer->pixels(), 100);
    const QList<std::pair<Kind, int>> own{{Kind::start, 0}, {Kind::update, 0}, {Kind::end, 0}};
    EXPECT_EQ(seenByObserver, own);
}

TEST(ScrollView, ContentBeforeOffsetZeroGivesANegativeMinimumExtent)
{
    FakeTime time;
    ScrollView view;
    view.resize(400, 300);
    auto* content = new Anchored;
    view.setContent(content);
    view.show();

    EXPECT_EQ(view.metrics().minScrollExtent, -120);
    EXPECT_EQ(view.metrics().maxScrollExtent, 700);
    // The content's top lies 120 before offset 0, so its y is -(120 + pixels): -120 at offset 0,
    // and 0 once the view stands at its minimum of -120.
    EXPECT_EQ(content->y(), -120);

    view.jumpTo(-120);
    EXPECT_EQ(content->y(), 0);
    // At the minimum a notch up has nothing to move.
    EXPECT_FALSE(testing::sendWheel(&view, QPoint(0, 120)));
    EXPECT_EQ(view.pixels(), -120);
}

TEST(ScrollView, ATouchDragOverscrollsAtTheTopAndSpringsBackOnRelease)
{
    Fixture f(std::make_shared<BouncingScrollPhysics>());
    Recorded* seen = record(&f.view);

    testing::TouchDrag finger(&f.view, {100, 100});
    finger.moveBy(10);
    EXPECT_EQ(f.view.pixels(), 0) << "within the slop nothing moves";
    // The finger has now travelled 10 + 50 = 60 and the offset is the full -60: the distance held
    // back by the slop is made up once the drag begins.
    finger.moveBy(50, 5);
    EXPECT_EQ(f.view.pixels(), -60);
    EXPECT_EQ(f.content->y(), 60);
    for (const auto& n : seen->of(Kind::update))
        EXPECT_TRUE(n.drag.has_value());

    // Forgets the drag's own updates, so what is recorded from here on comes from the spring.
    seen->all.clear();
    finger.release();
    // One short step catches the spring on its way: it has left -60 but not yet reached 0. Its
    // updates carry no drag details, which is how a listener tells them from the finger's.
    f.time.advance(16ms);
    const double after16 = f.view.pixels();
    EXPECT_GT(after16, -60);
    EXPECT_LT(after16, 0);
    ASSERT_FALSE(seen->of(Kind::update).isEmpty());
    EXPECT_FALSE(seen->of(Kind::update).constFirst().drag.has_value());

    f.time.advance(1000ms);
    EXPECT_EQ(f.view.pixels(), 0);
    EXPECT_EQ(seen->all.constLast().kind, Kind::end);
    // The spring only ever pulls inwards; no update may lie further out than the point of release.
    for (const auto& n : seen->of(Kind::update))
        EXPECT_GE(n.metrics.pixels, -60);
}

// A settle past an edge ends however it is cut short: the view then stands in its range, has told the end,
// and takes the wheel again.
TEST(ScrollView, AFlingCutShortStillEndsInRange)
{
    const struct {
        const char* what;
        bool atEnd;
        // Each case gets both the fixture and a spare controller and uses what it needs to
        // interrupt the settle. `edge` is the offset the view has to reach afterwards.
        std::function<void(Fixture&, ScrollController&)> cut;
        double edge;
    } cases[] = {
        {"another controller takes the view", false,
         [](Fixture& f, ScrollController& other) { f.view.setController(&other); }, 0},
        {"a finger lands and lifts without moving", false,
         [](Fixture& f, ScrollController&) {
             // The temporary presses on construction and lifts at once. With no move in between no
             // drag starts, yet the press interrupts the spring, so the view still has to find its
             // way back to 0.
             testing::TouchDrag(&f.view, {100, 100}).release();
         },
         0},
        {"the content shrinks under it", true,
         [](Fixture& f, ScrollController&) {
             // The content goes from 1000 to 900, which moves the end of the range from 700 to 600
             // while the view is still past the old end.
             f.content->grow(-100);
             // Delivers the posted layout request now; otherwise the shrink would not reach the
             // view at this point of the settle.
             QApplication::sendPostedEvents(&f.view, QEvent::LayoutRequest);
         },
         600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(std::make_shared<BouncingScrollPhysics>());
        ScrollController other;
        Recorded* seen = record(&f.view);
        if (c.atEnd)
            f.view.jumpTo(700);
        // Pulls 80 past the chosen edge, to 780 at the end or -80 at the top, so that the release
        // starts a settle for `cut` to interrupt.
        testing::TouchDrag finger(&f.view, {100, 200});
        finger.moveBy(c.atEnd ? -80 : 80, 4);
        finger.release();
        f.time.advance(16ms);
        c.cut(f, other);
        f.time.advance(1000ms);
        EXPECT_EQ(f.view.pixels(), c.edge);
        EXPECT_EQ(seen->all.constLast().kind, Kind::end);
        // The notch points away from the edge and back into the range, so it has room to move:
        // from 600 to 500, or from 0 to 100.
        EXPECT_TRUE(testing::sendWheel(&f.view, QPoint(0, c.atEnd ? 120 : -120)));
        EXPECT_EQ(f.view.pixels(), c.edge + (c.atEnd ? -100 : 100));
    }
}

TEST(ScrollView, ANotchDuringAFlingStopsItAndScrollsFromWhereItStood)
{
    Fixture f(std::make_shared<BouncingScrollPhysics>());
    testing::TouchDrag finger(&f.view, {100, 100});
    finger.moveBy(80, 4);
    finger.release();
    f.time.advance(16ms);
    const double flung = f.view.pixels();
    // Without this the test could pass on a fling that had already come to rest at 0.
    ASSERT_LT(flung, 0);
    // The notch counts from the offset the fling had reached, not from the edge it was heading
    // for: from -70, say, it lands on 30. That is inside the range, so nothing has to settle
    // afterwards.
    EXPECT_TRUE(testing::sendWheel(&f.view, QPoint(0, -120)));
    EXPECT_EQ(f.view.pixels(), flung + 100);
    f.time.advance(1000ms);
    EXPECT_EQ(f.view.pixels(), flung + 100) << "the fling went on after the notch";
}

TEST(ScrollView, WheelNotchesNeverOverscrollWhileAPhasedTouchpadScrollDoes)
{
    Fixture f(std::make_shared<BouncingScrollPhysics>());
    Recorded* seen = record(&f.view);

    // Notches up at the top, and down past the end, stop at the edges.
    EXPECT_FALSE(testing::sendWheel(&f.view, QPoint(0, 120)));
    EXPECT_EQ(f.view.pixels(), 0);
    // Ten notches would cover 1000, more than the 700 there are, so the last ones meet the end.
    for (int i = 0; i < 10; ++i)
        testing::sendWheel(&f.view, QPoint(0, -120));
    EXPECT_EQ(f.view.pixels(), 700);
    for (const auto& n : seen->all)
        EXPECT_FALSE(n.drag.has_value());
    f.view.jumpTo(0);

    // The touchpad's phases make a drag: it pulls past the top, with drag details, and springs back at its end.
    seen->all.clear();
    // The gesture is left open so that the overscroll can be read while the fingers still hold it;
    // the ScrollEnd sent further down lets the spring start. Two pulls of 30 give -60, one update
    // for each.
    testing::touchpadScroll(&f.view, {QPoint(0, 30), QPoint(0, 30)}, false);
    EXPECT_EQ(f.view.pixels(), -60);
    ASSERT_EQ(seen->of(Kind::update).size(), 2);
    EXPECT_TRUE(seen->of(Kind::update).constLast().drag.has_value());
    testing::sendWheel(&f.view, {}, {}, Qt::ScrollEnd);
    f.time.advance(1000ms);
    EXPECT_EQ(f.view.pixels(), 0);

    // Under clamping physics the same pull is refused and told as overscroll.
    f.view.setPhysics(std::make_shared<ClampingScrollPhysics>());
    seen->all.clear();
    testing::touchpadScroll(&f.view, {QPoint(0, 30)});
    EXPECT_EQ(f.view.pixels(), 0);
    ASSERT_EQ(seen->of(Kind::overscroll).size(), 1);
    // The offset stays put and the refused distance is told instead: a pull of 30 towards the top
    // comes out as a delta of -30.
    EXPECT_EQ(seen->of(Kind::overscroll).constFirst().delta, -30);
}

// A mouse wheel turns only vertically: over a horizontal strip its notches (with Shift or without) slide
// the strip, and once the strip can go no further that way it leaves them to the view around it.
TEST(ScrollView, AVerticalWheelOverAHorizontalStripSlidesIt)
{
    constexpr double stripEnd = 600; // 1000 wide in a 400 wide strip
    const struct {
        const char* what;
        QPoint angleDelta;
        Qt::KeyboardModifiers modifiers;
        double from;
        double to;
        // Whether the strip accepts the event. A refused one stays unaccepted, which is what lets
        // Qt offer it to the parent widget.
        bool taken;
    } cases[] = {
        {"a notch down slides it on", {0, -120}, Qt::NoModifier, 0, 100, true},
        {"a notch up slides it back", {0, 120}, Qt::NoModifier, 200, 100, true},
        {"with Shift, the same", {0, -120}, Qt::ShiftModifier, 0, 100, true},
        {"a sideways notch as before", {-120, 0}, Qt::NoModifier, 0, 100, true},
        {"at its end, down is left to the view around it", {0, -120}, Qt::NoModifier, stripEnd, stripEnd, false},
        {"at its start, up is left too", {0, 120}, Qt::NoModifier, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        ScrollView strip(AxisDirection::right);
        strip.resize(400, 40);
        strip.setContent(new Block(QSize(1000, 40)));
        strip.show();
        strip.jumpTo(c.from);
        const QPointF at(200, 20);
        // Built by hand because sendWheel() has no parameter for keyboard modifiers.
        QWheelEvent wheel(at, strip.mapToGlobal(at), {}, c.angleDelta, Qt::NoButton, c.modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&strip, &wheel);
        EXPECT_EQ(strip.pixels(), c.to);
        EXPECT_EQ(wheel.isAccepted(), c.taken);
    }
}

TEST(ScrollView, KeysStepPageAndJumpToTheEnds)
{
    // An arrow steps 50 and a page steps 240, which is 0.8 of the 300 high viewport: 100 goes to
    // 340, and 300 goes back to 60. In a reversed view offset 0 is the bottom, so keys that lead
    // up raise the offset and Home ends at 700.
    struct Case {
        const char* name;
        AxisDirection direction;
        double from;
        Qt::Key key;
        double expected;
    };
    const Case cases[] = {
        {"down arrow", AxisDirection::down, 0, Qt::Key_Down, 50},
        {"up arrow at the top", AxisDirection::down, 0, Qt::Key_Up, 0},
        {"page down", AxisDirection::down, 100, Qt::Key_PageDown, 340},
        {"page up", AxisDirection::down, 300, Qt::Key_PageUp, 60},
        {"end", AxisDirection::down, 0, Qt::Key_End, 700},
        {"home", AxisDirection::down, 500, Qt::Key_Home, 0},
        {"reversed: up arrow goes to older rows", AxisDirection::up, 0, Qt::Key_Up, 50},
        {"reversed: home is the far end", AxisDirection::up, 0, Qt::Key_Home, 700},
        {"reversed: end is offset 0", AxisDirection::up, 300, Qt::Key_End, 0},
    };
    for (const Case& c : cases) {
        FakeTime time;
        ScrollView view(c.direction);
        view.resize(400, 300);
        view.setContent(new Block(QSize(400, 1000)));
        view.show();
        view.jumpTo(c.from);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        EXPECT_EQ(view.pixels(), c.expected) << c.name;
    }
}

// A control focused by key in a block read whole (a letter) brings the whole block into view where it fits;
// in a block taller than the viewport, the control alone.
TEST(ScrollView, AKeyFocusInABlockReadWholeShowsTheBlockWhereItFits)
{
    FakeTime time;
    QWidget window;
    window.resize(400, 300);
    auto* view = new ScrollView(AxisDirection::down, &window);
    view->resize(400, 300);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A block of `height` with a control at its top or its foot.
    const auto block = [column](int height, bool atFoot) {
        auto* whole = new QWidget;
        whole->setFixedHeight(height);
        auto* control = new QPushButton(QStringLiteral("control"), whole);
        control->setGeometry(0, atFoot ? height - 30 : 0, 100, 30);
        ScrollFocusFollower::revealWhole(whole);
        column->addSpacing(600);
        column->addWidget(whole);
        return std::pair<QWidget*, QWidget*>{whole, control};
    };
    const auto [fits, fitsControl] = block(200, false);
    const auto [tall, tallControl] = block(500, true);
    column->addSpacing(600);
    view->setContent(content);
    window.show();
    // Qt gives keyboard focus only within the active window; without this setFocus() would just be
    // remembered and no focus change would reach the view.
    QApplication::setActiveWindow(&window);
    // True only if the whole rectangle of `part` lies in the viewport; a part cut off by one pixel
    // does not count.
    const auto shown = [&](const QWidget* part) {
        return view->rect().contains(QRect(part->mapTo(view, QPoint()), part->size()));
    };

    // The control sits at the top of its block, so bringing in the control alone could leave the
    // block's foot, 170 further down, out of view.
    fitsControl->setFocus(Qt::TabFocusReason);
    time.advance(400ms);
    EXPECT_TRUE(shown(fits)) << "the block, to its foot";

    tallControl->setFocus(Qt::TabFocusReason);
    time.advance(400ms);
    EXPECT_TRUE(shown(tallControl)) << "the control at the foot of a block taller than the view";
    EXPECT_FALSE(shown(tall));
}

TEST(ScrollView, ReversedOrderKeepsTheBottomInPlaceWhenContentGrowsAtTheTop)
{
    for (double pixels : {0.0, 200.0}) {
        FakeTime time;
        ScrollView view(AxisDirection::up);
        view.resize(400, 300);
        auto* content = new Block(QSize(400, 1000));
        auto* lastRow = new QWidget(content);
        lastRow->setGeometry(0, 950, 400, 50);
        view.setContent(content);
        view.show();
        view.jumpTo(pixels);
        // At offset 0 the content's bottom meets the viewport's, so the row at 950 of 1000 shows
        // at 300 - 50 = 250. A larger offset pushes it down by as much, to 450 at 200.
        const int before = lastRow->mapTo(&view, QPoint()).y();
        EXPECT_EQ(before, 250 + int(pixels));

        // Older rows arrive above: everything moves down inside the content, the content moves up as much.
        content->grow(400);
        lastRow->move(0, 1350);
        view.contentChanged();
        EXPECT_EQ(lastRow->mapTo(&view, QPoint()).y(), before) << pixels;
        EXPECT_EQ(view.pixels(), pixels);
    }
}

// A position that, at its first content-dimension step, moves itself and answers "not settled".
class SettlingPosition : public ScrollPosition {
public:
    using ScrollPosition::ScrollPosition;
    // Takes in the new range before it moves itself, then returns false to ask for another layout
    // with the corrected offset. std::exchange makes this happen once; a position that kept
    // answering false would keep asking.
    bool applyContentDimensions(double min, double max) override
    {
        applyStandardDimensions(min, max);
        if (std::exchange(_first, false)) {
            correctPixels(120);
            return false;
        }
        return true;
    }

private:
    bool _first = true;
};

class SettlingController : public ScrollController {
public:
    std::unique_ptr<ScrollPosition> createPosition(const ScrollPosition* old) override
    {
        return std::make_unique<SettlingPosition>(old, 0.0);
    }
};

TEST(ScrollView, AContentDimensionStepThatIsNotSettledLaysOutAgainBeforePainting)
{
    FakeTime time;
    SettlingController controller;
    ScrollView view;
    view.resize(400, 300);
    auto* content = new Block(QSize(400, 1000));
    view.setContent(content);
    // Counted after setContent() and before the controller comes in, so the difference holds only
    // the passes the new position causes: the one it refuses and the one it accepts.
    const int before = view.layoutCount();
    view.setController(&controller);

    EXPECT_EQ(view.layoutCount() - before, 2);
    EXPECT_EQ(view.pixels(), 120);
    // The content already stands where the settled offset puts it.
    EXPECT_EQ(content->y(), -120);
    EXPECT_EQ(controller.view(), &view);
}

// Lazy content whose first pass resizes its view, as a page's layout does when the rows built for the
// viewport make it settle: it fills exactly the viewport it is told of.
class ResizingOnFirstPass : public QWidget, public ScrollContent {
public:
    ScrollContentLayout layoutContent(double, double viewportExtent, int, bool) override
    {
        // Does nothing until the test has set `view`, so the layouts made by setContent() pass
        // without a resize. `resized` keeps later passes from resizing again.
        if (view && !resized) {
            resized = true;
            view->resize(400, 800);
        }
        // Written after the resize, from the extent this pass was called with. A nested layout for
        // 800 would be overwritten here with the older 500, so `filled` ends at 800 only if one
        // more pass follows this one.
        filled = viewportExtent;
        return {0, 5000, 0};
    }
    ScrollView* view = nullptr;
    bool resized = false;
    double filled = 0;
};

TEST(ScrollView, AResizeDuringALayoutPassIsLaidOutBeforeItEnds)
{
    ScrollView view;
    view.resize(400, 300);
    view.show();
    auto* content = new ResizingOnFirstPass;
    view.setContent(content);
    content->view = &view;
    content->resized = false;
    // Starts a pass for 500, during which the content makes the view 800 high. All three checks
    // must see 800 as soon as this call returns, with no event loop in between.
    view.resize(400, 500);

    EXPECT_EQ(view.height(), 800);
    EXPECT_EQ(content->filled, 800) << "the content was laid out for a viewport the view no longer has";
    EXPECT_EQ(view.metrics().viewportDimension, 800);
}

TEST(ScrollView, TakesTheFreePrimaryControllerAndAChildHandsItsDragOn)
{
    FakeTime time;
    QWidget host;
    ScrollController primary;
    new PrimaryScrollController(&host, &primary);
    auto* first = new ScrollView(AxisDirection::down, &host);
    auto* second = new ScrollView(AxisDirection::down, &host);
    auto* column = new Block(QSize(400, 1000));
    auto* child = new QWidget(column);
    child->setGeometry(0, 0, 400, 100);
    first->setContent(column);
    second->setContent(new Block(QSize(400, 1000)));
    first->resize(400, 300);
    second->resize(400, 300);
    host.show();

    // Of the two views under one host the first gets the primary controller; the second finds it
    // taken and works with a controller of its own.
    EXPECT_EQ(primary.view(), first);
    EXPECT_NE(&second->controller(), &primary);

    // The finger's path in global coordinates, taken before anything moves.
    const QPointF pressed = child->mapToGlobal(QPointF(10, 90));
    ScrollView* took = ScrollView::handOffDrag(child, Qt::Vertical, pressed, pressed - QPointF(0, 30));
    ASSERT_EQ(took, first);
    EXPECT_EQ(primary.offset(), 30);
    // Positions are measured from the press, not from the last update: 30 at the hand-over, then
    // 50 in all.
    took->updateDrag(pressed - QPointF(0, 50));
    took->endDrag();
    EXPECT_EQ(first->pixels(), 50);
    // There is no horizontal view above the child, so nobody takes the drag and the caller gets
    // null.
    EXPECT_EQ(ScrollView::handOffDrag(child, Qt::Horizontal, {}, {}), nullptr);
}

TEST(ScrollView, ATouchDragAcrossTheAxisGoesToTheNearestViewOnTheOtherAxis)
{
    FakeTime time;
    QWidget host;
    auto* outer = new ScrollView(AxisDirection::down, &host);
    auto* column = new Block(QSize(400, 1000));
    auto* strip = new ScrollView(AxisDirection::right, column);
    strip->setContent(new Block(QSize(1200, 100)));
    strip->setGeometry(0, 0, 400, 100);
    outer->setContent(column);
    outer->resize(400, 300);
    host.show();

    // Past the slop downwards first: the strip lets go and the column carries the whole drag.
    // The finger's path is fixed on screen while the strip moves up under it.
    const QPointF pressed = strip->mapToGlobal(QPointF(200, 50));
    testing::TouchDrag vertical(strip, {200, 50});
    // Each point is mapped back into the strip afresh, because the strip has moved with the column
    // since the last one. Three steps of 20 have to give exactly 60.
    for (int step = 1; step <= 3; ++step)
        vertical.moveTo(strip->mapFromGlobal(pressed - QPointF(0, 20 * step)));
    vertical.release();
    EXPECT_EQ(outer->pixels(), 60);
    EXPECT_EQ(strip->pixels(), 0);

    // Along its own axis the strip keeps the drag, all of it from the press.
    testing::TouchDrag horizontal(strip, {200, 50});
    // The 20 sideways outweigh the 2 downwards, so the strip claims the drag. From 200 to 150 it
    // moves by 50, while the column stays at the 60 it had.
    horizontal.moveTo({180, 52});
    horizontal.moveTo({150, 52});
    horizontal.release();
    EXPECT_EQ(strip->pixels(), 50);
    EXPECT_EQ(outer->pixels(), 60);
}

TEST(ScrollView, OnlyAViewThatWasShownHandsItsPlaceToTheNextController)
{
    FakeTime time;
    ScrollView view;
    view.resize(400, 300);
    view.setContent(new Block(QSize(400, 1000)));
    // Built off screen, its stand-in position is no place anyone saw: the first real controller starts fresh.
    view.jumpTo(200);
    ScrollController first(40);
    view.setController(&first);
    // The 200 set before the view was shown is dropped in favour of the controller's initial 40.
    // After show() it is the other way round: the 200 outlives the second controller's 40.
    EXPECT_EQ(view.pixels(), 40);

    view.show();
    view.jumpTo(200);
    ScrollController second(40);
    view.setController(&second);
    EXPECT_EQ(view.pixels(), 200);
}

TEST(ScrollView, WhatMovesUnderAStillPointerIsHoveredAndWhatLeftItIsNot)
{
    FakeTime time;
    ScrollView view;
    view.resize(400, 300);
    auto* content = new Block(QSize(400, 1000));
    auto* upper = new QWidget(content);
    upper->setGeometry(0, 0, 400, 150);
    auto* lower = new QWidget(content);
    lower->setGeometry(0, 150, 400, 150);
    view.setContent(content);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mouseMove(&view, QPoint(200, 100));
    // Makes sure hover works before the scroll, or the checks after it would prove nothing.
    ASSERT_TRUE(upper->underMouse());

    // A wheel notch or a key moves the content; the pointer stays where it was.
    view.jumpTo(100);
    // Lets pending events run, so the hover change is seen without any real mouse move. The
    // pointer at y 100 is now over content y 200, which belongs to `lower`.
    QCoreApplication::processEvents();
    EXPECT_TRUE(lower->underMouse());
    EXPECT_FALSE(upper->underMouse());
}

} // namespace
} // namespace qb
