/*
 * Checks where the kit's overlays are placed and how they open, close and hand back the keyboard.
 * The first two tests call the placement functions directly with plain rectangles. The rest share
 * a fixture with an 800 by 600 host window whose clock moves when the test advances it, so a delay
 * is proved by stepping to either side of it. They send pointer, touch and key events to real
 * widgets and then look at the entries left in the host's overlay. Dialog tests also follow the
 * returned task: open, advance, act, advance again, then await the answer.
 */
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog.h"
#include "desktop_kit/kit_menu_row.h"
#include "desktop_kit/kit_menu_view.h"
#include "desktop_kit/kit_popover.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_toast.h"
#include "desktop_kit/kit_tooltip.h"
#include "desktop_kit/overlay_placement.h"
#include "desktop_kit/toaster.h"
#include "kit_host.h"
#include "support/await_task.h"
#include "support/ui/window_input.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope_error.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

TEST(OverlayPlacement, TooltipsSitAboveOrBesideFlipAndShiftInside)
{
    const QSizeF overlay(800, 600);
    const QSizeF size(100, 24);
    struct Case {
        const char* where;
        QRectF target;
        QRectF expected;
    };
    // With a gap of 4 the bubble's top is 300 - 4 - 24 = 272, and it is centred on the target. A
    // target at y 10 would put it at -18, so it flips below, to 10 + 40 + 4 = 54. Sideways it
    // shifts instead of flipping: a centred left of -30 becomes 0, and 735 becomes 800 - 100 =
    // 700.
    const Case cases[] = {
        {"room above", {350, 300, 100, 40}, {350, 272, 100, 24}},
        {"near the top edge", {350, 10, 100, 40}, {350, 54, 100, 24}},
        {"near the left edge", {0, 300, 40, 40}, {0, 272, 100, 24}},
        {"near the right edge", {770, 300, 30, 30}, {700, 272, 100, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(placeTooltip(c.target, size, overlay, 4), c.expected);
    }
    // Beside an entry of a column: after its trailing edge, clear of the entries above and below.
    const Case beside[] = {
        {"room after it", {0, 300, 60, 40}, {64, 308, 100, 24}},
        {"near the right edge", {720, 300, 60, 40}, {616, 308, 100, 24}},
        {"near the bottom edge", {0, 590, 60, 10}, {64, 576, 100, 24}},
    };
    // The left edge is 0 + 60 + 4 = 64 and the top centres on the entry, 320 - 12 = 308. At the
    // right, 784 + 100 passes 800, so the bubble flips before the entry, to 720 - 4 - 100 = 616.
    // At the bottom, a top of 583 is pulled up to 600 - 24 = 576.
    for (const Case& c : beside) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(placeTooltip(c.target, size, overlay, 4, KitTooltipSide::beside), c.expected);
    }
}

TEST(OverlayPlacement, PopoversMeetTheirCornersAndFlipAtTheEdges)
{
    const QSizeF overlay(800, 600);
    const QSizeF size(200, 150);
    const QRectF target(300, 200, 80, 30);
    struct Case {
        const char* what;
        QRectF target;
        KitAnchor anchor;
        QPointF topLeft;
    };
    // A popover touches its target without a gap: its top is 200 + 30 = 230, or 520 - 150 = 370
    // when it must go above. belowStart aligns left edges and belowEnd right ones, 380 - 200 =
    // 180. Where that leaves the overlay the other end is used: from x 700 a width of 200 would
    // reach 900, so the right edges meet at 780 and the left is 580. The two axes flip
    // independently, as the corner case shows.
    const Case cases[] = {
        {"top-left at bottom-left", target, KitAnchor::belowStart, {300, 230}},
        {"top-right at bottom-right", target, KitAnchor::belowEnd, {180, 230}},
        {"near the bottom: above", {300, 520, 80, 30}, KitAnchor::belowStart, {300, 370}},
        {"near the right: the other end", {700, 200, 80, 30}, KitAnchor::belowStart, {580, 230}},
        {"end anchor near the left: the start", {10, 200, 80, 30}, KitAnchor::belowEnd, {10, 230}},
        {"near the bottom-right corner", {700, 520, 80, 30}, KitAnchor::belowStart, {580, 370}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placePopover(c.target, size, overlay, c.anchor, 8).topLeft(), c.topLeft);
    }
}

// Googletest builds a new fixture for each test, so no overlay or clock time carries over.
// Controllers and popovers that are locals of a test body are destroyed before the host, which is
// a member here.
class KitOverlaysTest : public ::testing::Test {
protected:
    // Places an outline button with its top left at the given point of the host, which is what the
    // geometry checks below count on.
    KitButton* button(QPoint at, const QString& text = QStringLiteral("Open"))
    {
        return host.place(new KitButton(KitButton::Variant::outline, text), at);
    }

    // The size is part of the expectations: targets are placed with room around them, so overlays
    // take their preferred side unless a test resizes the host.
    KitHost host{Brightness::light, QSize(800, 600)};
};

TEST_F(KitOverlaysTest, ATooltipWaitsItsDelayUnlessAnotherJustHid)
{
    KitButton* first = button({100, 300}, QStringLiteral("One"));
    KitButton* second = button({300, 300}, QStringLiteral("Two"));
    auto* one = new KitTooltip(first, QStringLiteral("First"));
    auto* two = new KitTooltip(second, QStringLiteral("<b>Second</b>"));

    KitHost::enter(first);
    // The steps add up to 512 ms: still hidden at 480, shown by the end. The later wait of 500 ms
    // narrows the delay further.
    host.time().advance(480ms);
    EXPECT_FALSE(one->isShown());
    host.time().advance(32ms);
    ASSERT_TRUE(one->isShown());
    // Above the button, its bottom 4 px over the button's top, centred on it.
    const QRect bubble = one->bubble()->geometry();
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so one is added to get
    // the edge that the gap of 4 is measured from.
    EXPECT_EQ(bubble.bottom() + 1, first->y() - 4);
    EXPECT_NEAR(bubble.center().x(), first->geometry().center().x(), 1);

    KitHost::leave(first);
    EXPECT_FALSE(one->isShown());
    // Exactly 300 ms after one tooltip hid, the next still shows at once. The 301 ms used below is
    // just too late, so that one has to wait its whole delay again.
    host.time().advance(300ms);
    KitHost::enter(second);
    EXPECT_TRUE(two->isShown());

    KitHost::leave(second);
    host.time().advance(301ms);
    KitHost::enter(first);
    EXPECT_FALSE(one->isShown());
    host.time().advance(500ms);
    EXPECT_TRUE(one->isShown());
    // The pointer is still over the button here, so it is the press that hides the tooltip, not a
    // leave.
    host.press(first);
    EXPECT_FALSE(one->isShown());
    // Nothing stays armed once the tooltips are gone.
    KitHost::leave(first);
    EXPECT_EQ(host.time().pendingSleepers(), 0);
}

// The pointer rests on a target while overlays come and go around it: the layer appearing must not take
// the hover away, and an entry taken out again while it is being put in must not bring the app down.
TEST_F(KitOverlaysTest, ARestingPointerKeepsItsTargetsHoverWhileOverlaysComeAndGo)
{
    KitButton* target = button({100, 300});
    auto* tip = new KitTooltip(target, QStringLiteral("Edit"));
    // Resting must make Qt itself count the target as under the mouse, which the assertion after
    // it confirms; without that the later hover checks would prove nothing.
    KitHost::rest(target);
    ASSERT_TRUE(target->underMouse());
    host.time().advance(512ms);
    ASSERT_TRUE(tip->isShown());
    EXPECT_TRUE(target->underMouse());
    // With just a tooltip showing, the overlay lets mouse events through to the widgets beneath
    // it. The toast below turns this attribute off, since a toast has to receive input.
    EXPECT_TRUE(host.overlay().testAttribute(Qt::WA_TransparentForMouseEvents));

    // A toast elsewhere takes input where it lies, and nowhere else.
    KitToast saved;
    saved.title = QStringLiteral("Saved");
    host.toaster().show(saved);
    // Enter and leave events caused by the overlay's change may still be queued, so they are
    // delivered before the hover is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(target->underMouse());
    EXPECT_TRUE(tip->isShown());
    EXPECT_FALSE(host.overlay().testAttribute(Qt::WA_TransparentForMouseEvents));

    // A popover's barrier covers the target: the tooltip goes with the hover, the popover stays.
    KitPopoverController controller;
    // The popover is given a pointer to the controller, so it is declared after it and destroyed
    // first. The function builds the content shown on the popover's surface.
    KitPopover popover(target, &controller,
                       [] { return new KitButton(KitButton::Variant::ghost, QStringLiteral("Inside")); });
    controller.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tip->isShown());
    EXPECT_TRUE(controller.isOpen());
    ASSERT_NE(popover.surface(), nullptr);
    EXPECT_TRUE(popover.surface()->isVisible());
    controller.hide();
    host.time().advance(500ms);
}

TEST_F(KitOverlaysTest, AnEntryTakenOutWhileItIsPutInLeavesNothingBehind)
{
    KitButton* target = button({100, 300});
    auto* tip = new KitTooltip(target, QStringLiteral("Edit"));
    KitPopoverController controller;
    KitPopover popover(target, &controller,
                       [] { return new KitButton(KitButton::Variant::ghost, QStringLiteral("Inside")); });
    // Whatever the layer's appearance sends the target closes the popover and hides the tooltip at once.
    struct CloseOnLeave : QObject {
        KitPopoverController* controller;
        KitTooltip* tip;
        // Runs in the middle of whatever call caused the event, so the popover can be told to hide
        // while its show() is still under way. Returning false lets the target receive the event
        // as usual.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut) {
                controller->hide();
                tip->hide();
            }
            return false;
        }
    } closer;
    closer.controller = &controller;
    closer.tip = tip;
    target->installEventFilter(&closer);
    KitHost::rest(target);
    // The target needs the focus as well as the hover, so that opening the popover can cause a
    // FocusOut in addition to a Leave; either one triggers the filter.
    target->setFocus();

    controller.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(popover.surface(), nullptr);
    // Time for any closing to run out, so that an entry found afterwards is a leftover and not one
    // still on its way out.
    host.time().advance(500ms);
    EXPECT_TRUE(host.overlay().entries().isEmpty());
    // The target lives in the host and outlasts this body's locals, so the filter is taken off
    // before the controller it points to is destroyed.
    target->removeEventFilter(&closer);
}

// A shown tooltip goes with its target: it follows where layout moves the target and hides once the
// target is clipped away, though the pointer never left it.
TEST_F(KitOverlaysTest, ATooltipFollowsItsTargetAndGoesWithIt)
{
    auto* panel = host.place(new QWidget, QPoint(100, 300));
    panel->resize(200, 60);
    auto* target = new KitButton(KitButton::Variant::outline, QStringLiteral("Open"), panel);
    target->move(10, 10);
    target->show();
    auto* tip = new KitTooltip(target, QStringLiteral("Edit"));
    KitHost::rest(target);
    host.time().advance(512ms);
    ASSERT_TRUE(tip->isShown());
    const QRect shown = tip->bubble()->geometry();

    // The parent moves from x 100 to 160 while the target keeps its place within it. The bubble
    // must shift by the same 60 pixels, so watching the target's own position would not be enough.
    panel->move(160, 300);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tip->isShown());
    EXPECT_EQ(tip->bubble()->geometry(), shown.translated(60, 0));

    // A guarded pointer, because the bubble may be deleted once it is hidden. The last check
    // accepts both outcomes, deleted or merely invisible.
    const QPointer<QWidget> bubble = tip->bubble();
    // A parent of zero width clips the target completely, though the target itself is neither
    // moved nor hidden.
    panel->resize(0, 60);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tip->isShown());
    host.time().advance(300ms);
    EXPECT_TRUE(!bubble || !bubble->isVisible());
}

TEST_F(KitOverlaysTest, ALongPressShowsATooltipWithoutHover)
{
    KitButton* target = button({100, 300});
    auto* tip = new KitTooltip(target, QStringLiteral("Edit"));
    // The mouse press below names this touch screen as its source, which tells it from a press by
    // a real mouse. The device is declared before the event because the event refers to it.
    const QPointingDevice touch(QStringLiteral("touch"), 42, QInputDevice::DeviceType::TouchScreen,
                                QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier, &touch);
    QApplication::sendEvent(target, &press);
    // Goes 16 ms past the threshold and sends no release, so the finger is still down when the
    // tooltip is checked.
    host.time().advance(KitTooltip::longPress + 16ms);
    EXPECT_TRUE(tip->isShown());
}

TEST_F(KitOverlaysTest, AnOutsidePressClosesThePopoverAndGoesNoFurther)
{
    KitButton* target = button({100, 100});
    KitButton* below = button({500, 400}, QStringLiteral("Below"));
    int belowPresses = 0;
    below->setOnPressed([&] { ++belowPresses; });
    KitPopoverController controller;
    KitPopover popover(target, &controller,
                       [] { return new KitButton(KitButton::Variant::ghost, QStringLiteral("Inside")); });
    // Records each change in order, so a signal sent twice, or one missing, fails the comparison
    // as surely as a wrong final state.
    QList<bool> changes;
    QObject::connect(&controller, &KitPopoverController::openChanged, [&](bool open) { changes.append(open); });

    target->setFocus();
    controller.show();
    ASSERT_NE(popover.surface(), nullptr);
    // The default anchor puts the surface's top left corner on the target's bottom left one, with
    // no gap. The one is added because bottom() is the last row inside.
    EXPECT_EQ(popover.surface()->mapTo(&host, QPoint(0, 0)), QPoint(100, target->geometry().bottom() + 1));
    // Keyboard focus went into it.
    EXPECT_TRUE(popover.surface()->isAncestorOf(QApplication::focusWidget()));

    // The click is aimed at a button outside the popover. It must close the popover and be used up
    // there, so the button's counter stays at 0.
    host.click(below);
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(belowPresses, 0);
    EXPECT_EQ(changes, QList<bool>({true, false}));

    controller.toggle();
    ASSERT_TRUE(controller.isOpen());
    KitHost::key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(controller.isOpen());
    EXPECT_TRUE(target->hasFocus());

    controller.show();
    // Hiding the target closes the popover without any input from the user.
    target->hide();
    EXPECT_FALSE(controller.isOpen());
}

TEST_F(KitOverlaysTest, AMenuIsDrivenByTheKeyboardAndClosesBeforeItsActionRuns)
{
    KitButton* target = button({100, 100});
    KitPopoverController controller;
    QStringList ran;
    // Starts as true so that the check below also fails if the action never runs.
    bool menuOpenDuringAction = true;
    // Kept outside the action so that the dialog's task outlives the call that started it.
    std::optional<QCoro::Task<std::optional<bool>>> dialog;
    // Two sections of two and one items. highlighted() gives section and item, while rows() is one
    // flat list: Export is the pair (1, 0) but row 2.
    KitPopoverMenu menu(
        target, &controller,
        {{{.title = QStringLiteral("Newest first"), .checked = true, .action = [&] { ran << "newest"; }},
          {.title = QStringLiteral("Oldest first"), .enabled = false}},
         {{.title = QStringLiteral("Export"),
           .subtitle = QStringLiteral("Writes the whole contract to a file you can share"),
           .action =
               [&] {
                   menuOpenDuringAction = controller.isOpen() || host.overlay().entries().size() > 0;
                   ran << "export";
                   dialog = showKitDialog<bool>(target, [](std::function<void(bool)>) {
                       return new KitButton(KitButton::Variant::primary, QStringLiteral("OK"));
                   });
               }}}},
        KitAnchor::belowStart);
    controller.show();
    KitMenuView* view = menu.view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_TRUE(view->rows()[0]->isChecked());
    KitHost::key(view, Qt::Key_Down);
    EXPECT_EQ(view->highlighted(), std::pair(0, 0));
    KitHost::key(view, Qt::Key_Down); // the disabled item is skipped
    EXPECT_EQ(view->highlighted(), std::pair(1, 0));
    KitHost::key(view, Qt::Key_Home);
    EXPECT_EQ(view->highlighted(), std::pair(0, 0));
    KitHost::key(view, Qt::Key_End);
    EXPECT_EQ(view->highlighted(), std::pair(1, 0));
    // The wrapping hint makes its row taller than a plain one.
    EXPECT_GT(view->rows()[2]->height(), view->rows()[0]->height());

    // End left the highlight on Export, so Return runs that action. The menu has to be gone from
    // the overlay by then, or the dialog opened inside the action would share it with a closing
    // menu.
    KitHost::key(view, Qt::Key_Return);
    EXPECT_EQ(ran, QStringList({QStringLiteral("export")}));
    EXPECT_FALSE(menuOpenDuringAction);
    EXPECT_FALSE(controller.isOpen());
    ASSERT_EQ(host.overlay().entries().size(), 1); // the dialog alone
    host.time().advance(200ms);

    // The menu can open again while the dialog is still there. Its view is asked for anew instead
    // of reusing the pointer from the first opening.
    controller.show();
    KitHost::key(menu.view(), Qt::Key_Escape);
    EXPECT_FALSE(controller.isOpen());
}

TEST_F(KitOverlaysTest, AMenuWhoseTargetIsDeletedWhileOpenLeavesTheKeyboardWithNobody)
{
    auto* panel = host.place(new QWidget, {100, 100}, {200, 100});
    // The target is the panel's Qt child, so deleting the panel destroys it while the menu is open
    // and the keyboard is inside the overlay.
    auto* target = new KitButton(KitButton::Variant::outline, QStringLiteral("Open"), panel);
    target->show();
    auto* controller = new KitPopoverController(target);
    new KitPopoverMenu(target, controller, {{{.title = QStringLiteral("Only")}}});
    target->setFocus();
    controller->show();
    ASSERT_EQ(host.overlay().entries().size(), 1);

    // Focus must not go back to the dying target, nor on to the next widget in the chain.
    delete panel;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(host.overlay().entries().isEmpty());
}

// A dialog's content: a Save button answering true and a Cancel button answering false.
QWidget* saveOrCancel(std::function<void(bool)> close)
{
    // Has no parent here; it is handed to the dialog that asked for it. The object names are how
    // the tests find the buttons, and each button keeps its own copy of the callback, since the
    // parameter is gone once this returns.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* save = new KitButton(KitButton::Variant::primary, QStringLiteral("Save"));
    auto* cancel = new KitButton(KitButton::Variant::outline, QStringLiteral("Cancel"));
    save->setObjectName(QStringLiteral("save"));
    cancel->setObjectName(QStringLiteral("cancel"));
    save->setOnPressed([close] { close(true); });
    cancel->setOnPressed([close] { close(false); });
    column->addWidget(save);
    column->addWidget(cancel);
    return content;
}

TEST_F(KitOverlaysTest, ADialogAnswersWithItsContentsValueOrNothing)
{
    KitButton* owner = button({100, 100});
    // The newest entry is last in the overlay, so this finds the button in the dialog just opened,
    // by its object name.
    const auto press = [&](const char* name) {
        auto* frame = host.overlay().entries().last();
        host.click(frame->findChild<KitButton*>(QString::fromLatin1(name)));
    };
    auto saved = showKitDialog<bool>(owner, saveOrCancel);
    // The first wait lets the dialog finish opening before it is pressed. The one after the press
    // lets it finish closing, so the task has its answer when it is awaited.
    host.time().advance(200ms);
    press("save");
    host.time().advance(200ms);
    EXPECT_EQ(awaitTask(std::move(saved)), std::optional(true));

    auto cancelled = showKitDialog<bool>(owner, saveOrCancel);
    host.time().advance(200ms);
    press("cancel");
    host.time().advance(200ms);
    // Cancel is an answer of false, which differs from no answer at all: the barrier and Escape
    // below give nullopt.
    EXPECT_EQ(awaitTask(std::move(cancelled)), std::optional(false));

    auto barrier = showKitDialog<bool>(owner, saveOrCancel);
    host.time().advance(200ms);
    // The point (5, 5) is near the overlay's corner, clear of the dialog's card, so the press
    // lands on the barrier.
    host.click(&host.overlay(), QPoint(5, 5));
    host.time().advance(200ms);
    EXPECT_EQ(awaitTask(std::move(barrier)), std::nullopt);
    EXPECT_TRUE(host.overlay().entries().isEmpty());

    // Gives the focus a known place first, so the last check can tell that it came back to the
    // owner.
    owner->setFocus();
    auto escaped = showKitDialog<bool>(owner, saveOrCancel);
    host.time().advance(200ms);
    // The keyboard is inside the dialog while it is open.
    EXPECT_TRUE(host.overlay().entries().last()->isAncestorOf(QApplication::focusWidget()));
    KitHost::key(QApplication::focusWidget(), Qt::Key_Escape);
    host.time().advance(200ms);
    EXPECT_EQ(awaitTask(std::move(escaped)), std::nullopt);
    // And back where it was once it has gone.
    EXPECT_TRUE(owner->hasFocus());
}

// Opened from the keyboard, a dialog's first control shows its ring at once; opened by the pointer, none.
TEST_F(KitOverlaysTest, ADialogOpenedFromTheKeyboardRingsItsFirstStopAtOnce)
{
    KitButton* owner = button({100, 100});
    // Both rounds use the same owner and differ just in how it got the focus, so the ring must
    // follow the latest input and not stay on from the keyboard round.
    for (const bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "from the keyboard" : "by a click");
        if (keyboard)
            focusAfterAKey(owner);
        else
            host.click(owner);
        auto answer = showKitDialog<bool>(owner, saveOrCancel);
        host.time().advance(200ms);
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first && host.overlay().entries().last()->isAncestorOf(first));
        EXPECT_EQ(KeyboardFocus::shownOn(first), keyboard);
        KitHost::key(first, Qt::Key_Escape);
        host.time().advance(200ms);
        EXPECT_EQ(awaitTask(std::move(answer)), std::nullopt);
    }
}

TEST_F(KitOverlaysTest, ADialogKeepsTheCallersWidthBounds)
{
    KitButton* owner = button({10, 10});
    // The card takes the overlay's width less 32, held between 280 and 560. So 800 gives 560, 360
    // gives 328, and 250 would give 218 but stays at 280: the minimum wins even where the card is
    // wider than its overlay.
    for (const auto& [overlayWidth, cardWidth] : {std::pair(800, 560), std::pair(360, 328), std::pair(250, 280)}) {
        host.resize(overlayWidth, 600);
        auto task = showKitDialog<bool>(owner, saveOrCancel, {280, 560});
        host.time().advance(200ms);
        // The cast relies on the dialog being the last entry. Each round dismisses its dialog and
        // awaits the task before the next one opens.
        auto* frame = static_cast<KitDialogFrame*>(host.overlay().entries().last());
        EXPECT_EQ(frame->card()->width(), cardWidth) << "in an overlay " << overlayWidth << " wide";
        frame->dismiss();
        host.time().advance(200ms);
        awaitTask(std::move(task));
    }
}

TEST_F(KitOverlaysTest, ADialogWhoseOwnerGoesAwayAnswersNothing)
{
    auto* owner = button({10, 10});
    auto task = showKitDialog<bool>(owner, saveOrCancel);
    // 50 ms is less than the 200 ms other tests allow for opening, so the owner is deleted early
    // in the dialog's life. The task must still finish, with nullopt, and its entry must leave the
    // overlay.
    host.time().advance(50ms);
    delete owner;
    host.time().advance(200ms);
    EXPECT_EQ(awaitTask(std::move(task)), std::nullopt);
    EXPECT_TRUE(host.overlay().entries().isEmpty());
}

} // namespace
} // namespace qb
