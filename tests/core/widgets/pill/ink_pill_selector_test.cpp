/*
 * Drives a selector of three slots with mouse, touch, keyboard and accessibility input and checks
 * what its owner hears. Two reports are kept apart throughout: onActive follows the pill from slot
 * to slot while a press lasts, and onChanged names the pick once the press is released. The
 * fixture only records these reports, so the owner's selection stays as it was until a test passes
 * a new configuration. Other tests cover the pill's movement, the rebuilding of slot views, the
 * contest with a scroll view over a drag, and what each slot box tells assistive technology.
 */
#include "core/utils/process_service.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "desktop_kit/kit_button.h"
#include "morph/widgets/morph_pill_host.h"
#include "pill_test_support.h"
#include "support/recording_haptics.h"
#include "toolkit/scroll/scroll_view.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>

namespace qb {
namespace {

using namespace std::chrono_literals;

// What one press told the owner: picks after the release, and the active slot on the way.
struct Gesture {
    const char* name;
    // The owner's selection at the start, which the gesture itself does not alter.
    std::optional<int> selected;
    // Positions along the selector, 100 px to a slot. Equal values make a tap, sent without a
    // single move.
    double from;
    double to;
    std::vector<int> changed;
    QList<std::optional<int>> actives;
};

TEST_F(PillSelectorTest, ReleasesReportThePickedSlot)
{
    // A tap on the selected slot is reported although nothing became active, while a drag that
    // ends on the selected slot is not reported. In that carry the press at 50 already makes slot
    // 0 active, so the crossings read 0, 1, 2.
    const Gesture gestures[] = {
        {"tap on another slot", 0, 250, 250, {2}, {2}},
        {"tap on the selected slot", 0, 50, 50, {0}, {}},
        {"carry back onto the selected slot", 2, 50, 250, {}, {0, 1, 2}},
        {"carry onto slot 1", 0, 50, 150, {1}, {1}},
        {"short drag reports the slot under the press", 0, 150, 160, {1}, {1}},
        {"short drag the other way", 0, 150, 140, {1}, {1}},
    };
    for (const Gesture& g : gestures) {
        changed.clear();
        actives.clear();
        make(config(g.selected));
        press(g.from);
        if (g.from != g.to) {
            host.time().advance(16ms);
            dragTo(g.from, g.to);
            // Gives a report that comes too early the time to show up before the check below.
            host.time().advance(300ms);
        }
        EXPECT_TRUE(changed.empty()) << g.name << ": nothing before the release";
        release(g.to);
        EXPECT_EQ(changed, g.changed) << g.name;
        EXPECT_EQ(actives, g.actives) << g.name;
        host.time().advance(1s);
        // Each gesture gets a selector of its own, so no pill position or press carries over. The
        // pointer is stale until the next make().
        delete selector;
    }
}

TEST_F(PillSelectorTest, APressMakesTheSlotActiveAtOnce)
{
    make(config(0));
    press(250);
    EXPECT_EQ(selector->active(), 2);
    // The press alone moves the active slot from 0 to 2 in one step; slot 1, which the pill passes
    // on its way, is not reported.
    EXPECT_EQ(actives, (QList<std::optional<int>>{2}));
    // The pill springs there; the owner hears only after the release.
    host.time().advance(500ms);
    EXPECT_TRUE(changed.empty());
    release(250);
    EXPECT_EQ(changed, std::vector<int>{2});
}

TEST_F(PillSelectorTest, EachCrossingOfADragClicksOnce)
{
    for (bool haptics : {true, false}) {
        RecordingHaptics recording;
        // Declared after the recording, so the override ends before the recording it refers to is
        // destroyed.
        ServiceOverride<Haptics> hapticsOverride{recording};
        auto c = config(0);
        c.haptics = haptics;
        make(c);
        // Drops what the first pass recorded; without this the second pass would see four
        // crossings.
        actives.clear();
        press(50);
        host.time().advance(16ms);
        dragTo(50, 250);
        host.time().advance(300ms);
        // The press lands on slot 0, which is active already, so only the crossings into 1 and 2
        // count. They are reported with haptics off too; only the clicks go away.
        EXPECT_EQ(actives, (QList<std::optional<int>>{1, 2}));
        EXPECT_EQ(recording.performed.size(), haptics ? 2 : 0);
        for (HapticFeedback kind : recording.performed)
            EXPECT_EQ(kind, HapticFeedback::selectionClick);
        release(250);
        delete selector;
    }
}

TEST_F(PillSelectorTest, TheOwnersNewSelectionIsNotReportedAsActive)
{
    make(config(0));
    selector->setConfig(config(2));
    EXPECT_EQ(selector->active(), 2);
    // The owner chose this slot itself, so telling it again would only echo its own change.
    EXPECT_TRUE(actives.isEmpty());
    // It slides there.
    host.time().advance(16ms);
    // After one frame the pill is still short of the centre of slot 2 at 250, which a jump would
    // have reached.
    EXPECT_LT(selector->host().position(), centreOf(2));
    host.time().advance(1s);
    EXPECT_NEAR(selector->host().position(), centreOf(2), 0.5);
}

TEST_F(PillSelectorTest, ACancelledTouchReturnsAndReportsNothing)
{
    make(config(0));
    touch(QEvent::TouchBegin, {finger(7, QEventPoint::Pressed, {150, 18})});
    EXPECT_EQ(selector->active(), 1);
    host.time().advance(100ms);
    // The point is marked released at the same spot, as in an ordinary lift of the finger; only
    // the event type tells the selector to drop the press.
    touch(QEvent::TouchCancel, {finger(7, QEventPoint::Released, {150, 18})});
    EXPECT_EQ(selector->active(), 0);
    // The way back to the owner's slot is reported as active as well, so an owner that follows
    // onActive ends where it started.
    EXPECT_EQ(actives, (QList<std::optional<int>>{1, 0}));
    host.time().advance(1s);
    EXPECT_NEAR(selector->host().position(), centreOf(0), 0.5);
    EXPECT_TRUE(changed.empty());
}

TEST_F(PillSelectorTest, ASecondPointerAndOtherButtonsAreIgnored)
{
    make(config(0));
    mouse(QEvent::MouseButtonPress, {250, 18}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {250, 18}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(selector->active(), 0);
    EXPECT_FALSE(selector->host().pressed());

    touch(QEvent::TouchBegin, {finger(1, QEventPoint::Pressed, {150, 18})});
    // The second finger goes down and up on slot 2 while the first rests on slot 1. Neither step
    // may move the active slot or end the first finger's press.
    touch(QEvent::TouchUpdate,
          {finger(1, QEventPoint::Stationary, {150, 18}), finger(2, QEventPoint::Pressed, {250, 18})});
    touch(QEvent::TouchUpdate,
          {finger(1, QEventPoint::Stationary, {150, 18}), finger(2, QEventPoint::Released, {250, 18})});
    EXPECT_EQ(selector->active(), 1);
    EXPECT_TRUE(changed.empty());
    touch(QEvent::TouchEnd, {finger(1, QEventPoint::Released, {150, 18})});
    // The pick belongs to the first finger, and it comes only when that finger lifts.
    EXPECT_EQ(changed, std::vector<int>{1});
    // The left button pressed while the right one is held is not a primary press either.
    mouse(QEvent::MouseButtonPress, {250, 18}, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(selector->host().pressed());
}

TEST_F(PillSelectorTest, WithNothingSelectedThePillAppearsUnderThePress)
{
    make(config(std::nullopt));
    EXPECT_EQ(selector->pillOpacity(), 0);
    EXPECT_FALSE(selector->pillPainter().visible);
    press(250);
    EXPECT_TRUE(selector->pillPainter().visible);
    // Exact equality on purpose: with no slot to slide from, the pill is put under the press at
    // once and only its opacity takes time.
    EXPECT_EQ(selector->host().position(), centreOf(2));
    host.time().advance(250ms);
    EXPECT_EQ(selector->pillOpacity(), 1);
    EXPECT_EQ(selector->host().position(), centreOf(2));
}

TEST_F(PillSelectorTest, ResizingMovesThePillAtOnceAtRestAndSmoothlyWhenLifted)
{
    make(config(1));
    EXPECT_EQ(selector->host().position(), 150);
    selector->resize(600, 36);
    // Slots are now 200 px wide, so the centre of slot 1 moves from 150 to 300, without a frame in
    // between.
    EXPECT_EQ(selector->host().position(), 300);

    selector->setConfig(config(2));
    host.time().advance(32ms);
    // The pill has to be on its way to slot 2 when the width changes, or the checks below would
    // only repeat the case at rest.
    ASSERT_TRUE(selector->host().lifted());
    selector->resize(300, 36);
    // The centre of slot 2 is now 250. A pill still beyond it has kept its place and glides back
    // over the following frames.
    EXPECT_GT(selector->host().position(), 250);
    host.time().advance(1s);
    EXPECT_NEAR(selector->host().position(), 250, 0.5);
}

TEST_F(PillSelectorTest, ASlotsPressActionReportsIt)
{
    make(config(0));
    QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(selector->slotBox(1));
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->actionInterface(), nullptr);
    // The action goes through without a pointer event and still ends in the same onChanged report.
    slot->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(changed, std::vector<int>{1});
}

// Qt delivers a fast second click as a double click: it is a second press of the slot.
TEST_F(PillSelectorTest, ADoubleClickIsASecondPress)
{
    make(config(0));
    press(250);
    release(250);
    mouse(QEvent::MouseButtonDblClick, {250, 18});
    release(250);
    // The owner has not answered the first pick, and the second press of the same slot is reported
    // all the same.
    EXPECT_EQ(changed, (std::vector<int>{2, 2}));
}

// Every slot is one button to assistive technology and the keyboard: named by its view, selected with
// the selection, one stop in the tab order, arrows between the slots, Enter and Space to pick.
TEST_F(PillSelectorTest, EverySlotIsANamedButtonReachedAndPickedByKeyboard)
{
    make(config(1));
    stage->window()->show();
    // A widget gets the keyboard focus only in the active window, and the keys below go to
    // whichever widget has it.
    QApplication::setActiveWindow(stage->window());
    for (int slot = 0; slot < 3; ++slot) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(selector->slotBox(slot));
        ASSERT_NE(node, nullptr) << slot;
        EXPECT_EQ(node->role(), QAccessible::Button) << slot;
        // The label's text becomes the button's name; the star is what the fixture's builder adds
        // to the active slot.
        EXPECT_EQ(node->text(QAccessible::Name), QString::number(slot) + (slot == 1 ? "*" : "")) << slot;
        EXPECT_EQ(node->state().selected, slot == 1) << slot;
        EXPECT_TRUE(node->state().focusable) << slot;
        // Only the selected slot can be reached with Tab, which makes the whole row a single tab
        // stop.
        EXPECT_EQ(selector->slotBox(slot)->focusPolicy() == Qt::TabFocus, slot == 1) << slot;
    }

    selector->slotBox(1)->setFocus(Qt::TabFocusReason);
    // Looks up the focus again for each key, so a key sent after an arrow reaches the slot the
    // arrow moved to.
    const auto key = [](int code, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    key(Qt::Key_Right);
    ASSERT_TRUE(selector->slotBox(2)->hasFocus());
    EXPECT_TRUE(selector->slotBox(2)->showsFocusOutline());
    key(Qt::Key_Right);
    // The last slot is the end: another Right neither wraps round to slot 0 nor loses the focus.
    EXPECT_TRUE(selector->slotBox(2)->hasFocus());
    for (int code : {Qt::Key_Return, Qt::Key_Space})
        for (bool autoRepeat : {false, true})
            key(code, autoRepeat);
    // Four key events, two picks: a held key repeats itself, and the repeats are not taken as
    // further presses.
    EXPECT_EQ(changed, (std::vector<int>{2, 2}));

    // The owner's answer builds the slots anew: focus stays on the picked one, which now announces itself.
    InkPillSelector::Config next = selector->config();
    next.selected = 2;
    selector->setConfig(std::move(next));
    host.time().flush();
    EXPECT_TRUE(selector->slotBox(2)->hasFocus());
    EXPECT_TRUE(selector->slotBox(2)->showsFocusOutline());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(selector->slotBox(2))->state().selected);
    key(Qt::Key_Left);
    EXPECT_TRUE(selector->slotBox(1)->hasFocus());
}

TEST_F(PillSelectorTest, SlotsAreBuiltPerBuildNotPerFrameAndRestIsIdle)
{
    auto c = config(0);
    c.separatorBuilder = [](int, bool) { return new QWidget; };
    c.gap = 1;
    make(c);
    EXPECT_EQ(selector->slotBox(0)->content()->property("text").toString(), QStringLiteral("0*"));
    selector->setConfig(config(2));
    // Taken after setConfig, which builds the views again, so that the frames alone are measured
    // from here on.
    const int afterBuild = built;
    host.time().advance(50ms);
    ASSERT_TRUE(selector->host().lifted());
    host.time().advance(3s);
    EXPECT_EQ(built, afterBuild);
    EXPECT_EQ(selector->slotBox(2)->content()->property("text").toString(), QStringLiteral("2*"));
    // An animation left running would go on asking for frames while nothing on screen moves.
    for (const QAbstractAnimation* animation : selector->findChildren<QAbstractAnimation*>())
        EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped) << animation->metaObject()->className();
}

// With an activator each crossing of a drag restyles the views where they are; a new configuration from
// the owner still builds them again.
TEST_F(PillSelectorTest, AnActivatorRestylesTheBuiltViewsInPlace)
{
    std::vector<std::pair<QWidget*, bool>> restyled;
    auto c = config(0);
    c.slotActivator = [&restyled](QWidget* view, bool active) { restyled.emplace_back(view, active); };
    make(c);
    const int afterBuild = built;
    // Remembered before the drag, to show later that the same widgets are still in their slots.
    QWidget* const views[] = {selector->slotBox(0)->content(), selector->slotBox(1)->content(),
                              selector->slotBox(2)->content()};
    press(50);
    host.time().advance(16ms);
    dragTo(50, 150);
    host.time().advance(300ms);
    ASSERT_EQ(selector->active(), 1);
    EXPECT_EQ(built, afterBuild);
    // One crossing, from slot 0 to slot 1, passes over the three views in order, including slot 2,
    // whose state did not change. The press on the slot already active restyles nothing.
    EXPECT_EQ(restyled,
              (std::vector<std::pair<QWidget*, bool>>{{views[0], false}, {views[1], true}, {views[2], false}}));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(selector->slotBox(slot)->content(), views[slot]);
    release(150);
    selector->setConfig(config(1));
    EXPECT_EQ(built, afterBuild + 3);
}

// A column taller than its scroll view, holding the selector near its top.
class TallColumn : public QWidget {
public:
    // Far more than the 300 px height of the view, so there is something to scroll.
    QSize sizeHint() const override { return QSize(400, 2000); }
};

// A drag that goes mostly along the scroll axis takes the press away from the selector; one that
// goes across it, or stays within the slop, leaves the press there. The slop differs by device: 18
// px of vertical travel keep a touch, while 2 px already cost a mouse its press.
TEST_F(PillSelectorTest, InsideAScrollViewTheFirstMoveBeyondTheSlopDecidesTheAxis)
{
    const struct {
        const char* name;
        bool touch;
        QPointF by;
        bool cancelled;
    } cases[] = {
        {"touch, mostly vertical", true, {6, -30}, true},      {"touch, within the slop", true, {0, -18}, false},
        {"touch, horizontal", true, {30, -19}, false},         {"mouse, 2 px of vertical jitter", false, {0, 2}, true},
        {"mouse, within its 1 px slop", false, {1, 1}, false},
    };
    for (const auto& c : cases) {
        changed.clear();
        actives.clear();
        auto* view = new ScrollView(AxisDirection::down, stage);
        auto* column = new TallColumn;
        view->setContent(column);
        view->setGeometry(0, 0, 400, 300);
        view->show();
        // Does by hand what make() does, flush included, because here the parent has to be the
        // column and not the stage.
        selector = new InkPillSelector(config(0), column);
        selector->setGeometry(50, 100, 300, 36);
        selector->show();
        host.time().flush();

        // The centre of slot 1, while slot 0 is selected: a press that is kept shows 1 and a
        // cancelled one falls back to 0.
        const QPointF start(150, 18);
        const QPointF end = start + c.by;
        if (c.touch) {
            touch(QEvent::TouchBegin, {finger(3, QEventPoint::Pressed, start)});
            touch(QEvent::TouchUpdate, {finger(3, QEventPoint::Updated, end)});
        } else {
            press(start.x());
            mouse(QEvent::MouseMove, end, Qt::NoButton);
        }
        EXPECT_EQ(selector->host().pressed(), !c.cancelled) << c.name;
        EXPECT_EQ(selector->active(), c.cancelled ? 0 : 1) << c.name;
        host.time().advance(300ms);
        if (c.touch) {
            // The view carries on with the drag it was handed.
            const QPointF last = c.cancelled ? end - QPointF(0, 40) : end;
            touch(QEvent::TouchUpdate, {finger(3, QEventPoint::Updated, last)});
            // The finger moved another 40 px up after the cancel, and that movement must now
            // scroll the view. A press that was kept must leave the view unscrolled.
            EXPECT_EQ(view->pixels() > 0, c.cancelled) << c.name;
            touch(QEvent::TouchEnd, {finger(3, QEventPoint::Released, last)});
        } else {
            release(end.x());
        }
        EXPECT_EQ(changed, c.cancelled ? std::vector<int>{} : std::vector<int>{1}) << c.name;
        host.time().advance(2s);
        // A kept press leaves the pill on the picked slot although the owner's configuration still
        // says 0; a cancelled one brings it back.
        EXPECT_NEAR(selector->host().position(), centreOf(c.cancelled ? 0 : 1), 0.5) << c.name;
        delete view;
    }
}

} // namespace
} // namespace qb

namespace qb {
namespace {

// A slot is one object to assistive technology, named: the box is the button around plain content, and
// only a frame around content that is a control of its own.
TEST(InkPillSlotBoxAccessibility, EverySlotIsOneNamedObject)
{
    TestHost host;
    int presses = 0;
    // The label cannot be pressed by itself, so the box takes the button's role, borrows the
    // label's text as its name and runs the callback.
    auto* plain = host.place(new InkPillSlotBox(new QLabel(QStringLiteral("Track")), [&] { ++presses; }));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(plain);
    EXPECT_EQ(box->role(), QAccessible::Button);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Track"));
    box->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);

    auto* control = host.place(
        new InkPillSlotBox(new KitButton(KitButton::Variant::ghost, QStringLiteral("Good")), [&] { ++presses; }));
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(control);
    // The button inside speaks for itself. If the frame were a button with an action too, one slot
    // would be read out as two controls.
    EXPECT_NE(frame->role(), QAccessible::Button);
    EXPECT_TRUE(frame->actionInterface()->actionNames().isEmpty());
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(control->content());
    EXPECT_EQ(cell->role(), QAccessible::Button);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Good"));
}

} // namespace
} // namespace qb
