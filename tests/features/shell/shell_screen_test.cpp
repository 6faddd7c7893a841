// The signed-in shell: its two layouts, the floating bar, reselection, the dots and the composer.
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/links/link_intake.h"
#include "core/app/root/root_page_factory.h"
#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/layout/sidebar_nav_item.h"
#include "core/widgets/layout/status_dot.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "core/widgets/skin_tap_target.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tooltip.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/composer/screens/open_composer.h"
#include "features/invites/scope/invites_scope.h"
#include "features/library/scope/library_scope.h"
#include "features/mail/models/correspondents_response.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/mail_screen.h"
#include "features/mail/screens/mail_screen_ui.h"
#include "features/profile/screens/profile_screen.h"
#include "features/shell/screens/detail_placeholder.h"
#include "features/shell/screens/shell_bar_layer.h"
#include "features/shell/screens/shell_content.h"
#include "features/shell/screens/shell_feeds.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_sidebar.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "features/shell/screens/shell_ui.h"
#include "features/shell/screens/space_projection_host.h"
#include "features/shell/screens/stand_ins/stand_in_screen.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"
#include "support/ui/window_input.h"
#include "toolkit/color_math.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_position.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QWindow>
#include <algorithm>
#include <array>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Drives a shell screen inside the fixture's host window and reads the outcome from its widgets,
// its feeds' states, the focus and the requests it sent. A test usually opens the shell at a width
// and tab, acts by pointer, key or resize, moves the host's time on, and then reaches in through
// ui(), bar(), space() and feed(). Widths of 600 and up give the sidebar, narrower ones the
// floating bar. One tab index runs through the tests: 0 for the library, 1 for the mail, 2 for the
// profile, the same in the controller, the content stack and the bar's cells. The page built here,
// with a fixed key, lets tests recognise the conversation once a space has opened it.
PagePtr conversation()
{
    Correspondent person;
    person.id = QStringLiteral("c1");
    return Routes(Routes::mailConversation)
        .page({.arguments = PageArguments{{RouteArgument::correspondent, person}},
               .key = QStringLiteral("conversation-c1"),
               .retainState = true});
}

TEST(ShellTabBarGeometry, CentresTheCapsuleAndComposeAndClampsTheCapsule)
{
    // The second number is the first plus 68, and the third is half of what the width then leaves:
    // at 600 that is 340, 408 and (600 - 408) / 2 = 96. At 300 the first shrinks to 300 - 68 = 232
    // and nothing is left at the sides. At 60 it stops at 0 instead of going to -8, so the third
    // turns negative: (60 - 68) / 2 = -4.
    const struct {
        qreal width;
        ShellTabBar::Geometry expected;
    } cases[] = {{600, {340, 408, 96}}, {300, {232, 300, 0}}, {60, {0, 68, -4}}};
    for (const auto& c : cases)
        EXPECT_EQ(ShellTabBar::Geometry::of(c.width), c.expected) << c.width;
}

// A screen test needs no scope of its own: the host gives the frame's, the container and the mock world.
TEST_F(Shell, TheMailTabOpensOverTheMockWorldWithWhatTheHostGives)
{
    open(500, ShellTab(ShellTab::mail).index());
    EXPECT_EQ(ui().content().stack().currentIndex(), 1);
    EXPECT_EQ(feed<MailScope>().state().stateType, StateType::success);
    // Compared with the mock world's own list and not with a written number, so the check holds
    // when the mock data changes.
    EXPECT_EQ(feed<MailScope>().state().friends.size(), world().correspondents().friends.size());
    input.click(&bar().composeButton());
    host.time().flush();
    EXPECT_NE(sheet(), nullptr);
}

// The first frame waits on the selected tab's screen only: the others are made one a turn after it, and a
// tab selected before then has its screen made as it is selected.
TEST_F(Shell, TheFirstFrameWaitsOnTheSelectedScreenOnly)
{
    // Tells a made screen by the type of the widget in its slot. A slot without its screen gives
    // null from the cast, whether it is empty or holds some other widget.
    const auto screens = [](ShellScreen* screen) {
        const QStackedWidget& stack = screen->ui().content().stack();
        return std::array<bool, 3>{qobject_cast<AppNavigatorWidget*>(stack.widget(0)) != nullptr,
                                   qobject_cast<MailScreen*>(stack.widget(1)) != nullptr,
                                   qobject_cast<ProfileScreen*>(stack.widget(2)) != nullptr};
    };
    host.resize(1280, 700);
    // Built and placed by hand, so that the test can look at the stack between placing the screen
    // and letting the waiting turns run in settle().
    auto* first = new ShellScreen(sharedApi(), ShellTab(ShellTab::mail).index());
    host.place(first);
    EXPECT_EQ(screens(first), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(first->ui().content().stack().currentIndex(), 1);
    settle();
    EXPECT_EQ(screens(first), (std::array<bool, 3>{true, true, true}));
    // Filling slot 0 after slot 1 is on show must not move the selection: a QStackedWidget shifts
    // its current index when widgets come or go before the current one.
    EXPECT_EQ(first->ui().content().stack().currentIndex(), 1);
    delete first;

    // With no tab given the shell starts on the library, so slot 0 is the one made at once.
    auto* second = new ShellScreen(sharedApi());
    host.place(second);
    EXPECT_EQ(screens(second), (std::array<bool, 3>{true, false, false}));
    // Selected before settle(), while the profile's slot is still unmade. The mail's slot has to
    // stay unmade here, which shows that the profile was made by the selection and not by its turn
    // coming round.
    second->bottomBar().setIndex(ShellTab(ShellTab::profile).index());
    EXPECT_EQ(screens(second), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(second->ui().content().stack().currentIndex(), 2);
    EXPECT_TRUE(second->ui().content().stack().currentWidget()->isVisible());
    settle();
    EXPECT_EQ(screens(second), (std::array<bool, 3>{true, true, true}));
    delete second;
}

TEST_F(Shell, SixHundredPixelsShowTheSidebarBelowThatTheBarAndTheTabStays)
{
    // 600 is the first width of the wide layout and 599, further down, the last of the narrow one,
    // so the two together pin the breakpoint to the pixel.
    open(600);
    EXPECT_TRUE(ui().isWide());
    EXPECT_TRUE(ui().sidebarShell().showSidebar());
    EXPECT_FALSE(ui().barLayer().isVisible());
    input.click(ui().sidebar().item(ShellTab::mail)->tapArea());
    EXPECT_EQ(shell->bottomBar().value(), 1);
    EXPECT_EQ(ui().content().stack().currentIndex(), 1);
    EXPECT_TRUE(ui().sidebar().item(ShellTab::mail)->isSelected());

    widen(599);
    EXPECT_FALSE(ui().isWide());
    EXPECT_FALSE(ui().sidebarShell().showSidebar());
    EXPECT_EQ(ui().sidebarShell().placement().current, 0);
    ASSERT_TRUE(ui().barLayer().isVisible());
    // The tab picked in the sidebar at 600 has to be found in the controller, the stack, the bar's
    // selector and the bar's cells alike; any of them falling behind would show the wrong tab
    // after the resize.
    EXPECT_EQ(shell->bottomBar().value(), 1);
    EXPECT_EQ(ui().content().stack().currentIndex(), 1);
    EXPECT_EQ(bar().selector().config().selected, 1);
    EXPECT_TRUE(bar().cell(1)->isActive());
    EXPECT_FALSE(bar().cell(0)->isActive());
    // Beside the bar the screens keep clear of it: 12 px of inset and 64 above.
    EXPECT_EQ(ViewPaddingScope::of(ui().content().stack().currentWidget()).bottom(), 76);
    // The bar lies 16 px inside the sides and 12 above the bottom.
    EXPECT_EQ(ui().barLayer().geometry(), QRect(16, 700 - 12 - 56, 599 - 32, 56));
    // The pointer is taken in the narrow layout and used again after widening, so the host has to
    // be the same object in both: the resize rearranges it and must not rebuild it.
    const auto* mail = qobject_cast<SpaceProjectionHost*>(ui().content().stack().widget(1));
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->isMasterDetail());
    widen(1280);
    EXPECT_TRUE(mail->isMasterDetail()) << "beside the sidebar the mail space has room for both panes";
}

// A sidebar entry's tooltip, shown under a resting pointer, goes with its entry when the window narrows and
// the sidebar slides away; on a wide window again the entry shows none until the pointer rests on it.
TEST_F(Shell, ATooltipOpensBesideItsSidebarEntryAndGoesWithIt)
{
    open(1000);
    SidebarNavItem* library = ui().sidebar().item(ShellTab::library);
    // Only a move, with no press, since a tooltip answers to a resting pointer. The advance that
    // follows has to outlast the tooltip's delay.
    input.move(library->tapArea()->mapTo(&host, library->tapArea()->rect().center()));
    host.time().advance(600ms);
    ASSERT_TRUE(library->tooltip()->isShown());
    // Held weakly because the bubble may be deleted or merely hidden when it goes; the check after
    // narrowing accepts either.
    const QPointer<QWidget> bubble = library->tooltip()->bubble();
    // Beside its entry, clear of the next one.
    const SidebarNavItem* mail = ui().sidebar().item(ShellTab::mail);
    EXPECT_FALSE(QRect(bubble->mapTo(&host, QPoint()), bubble->size())
                     .intersects(QRect(mail->mapTo(&host, QPoint()), mail->size())));
    // The tap area's width, taken as an x, is its right edge, so the bubble has to start at or
    // beyond that edge.
    EXPECT_GE(bubble->mapTo(&host, QPoint()).x(),
              library->tapArea()->mapTo(&host, QPoint(library->tapArea()->width(), 0)).x());

    widen(500);
    EXPECT_FALSE(library->tooltip()->isShown());
    EXPECT_TRUE(!bubble || !bubble->isVisible()) << "the bubble stays on screen";
    widen(1000);
    EXPECT_FALSE(library->tooltip()->isShown());
}

// The ground is painted once, by the innermost widget that covers it: a repainted page paints its own
// ground, and nothing of the shell (or the window) beneath it.
TEST_F(Shell, ARepaintedPagePaintsNothingOfTheShellBeneathIt)
{
    open(1280);
    // Paints still due from opening are delivered before the counters are installed, or they would
    // be counted with the one under test.
    host.time().flush();
    auto* scaffold = ui().content().stack().currentWidget()->findChild<ScrollScaffold*>();
    ASSERT_TRUE(scaffold);
    // Returning false lets each event go on to its widget, so counting changes nothing in the
    // painting. As locals the counters die before the fixture's window, and Qt drops a filter when
    // its object is destroyed.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } shellPaints, pagePaints;
    ui().installEventFilter(&shellPaints);
    scaffold->installEventFilter(&pagePaints);
    // update() only schedules the paint; the flush after it delivers it.
    scaffold->update();
    host.time().flush();
    EXPECT_EQ(pagePaints.paints, 1);
    // Qt paints what lies beneath a widget that isn't opaque, so a count above zero here means the
    // page no longer covers its whole ground, or no longer declares that it does.
    EXPECT_EQ(shellPaints.paints, 0);
}

TEST_F(Shell, HidingTheBarSlidesItDownTwoAndAHalfHeightsEasingOut)
{
    open(500);
    ShellBarLayer& layer = ui().barLayer();
    EXPECT_EQ(layer.offset(), 0);
    // Resized directly so that the slide can be sampled on its way, at 100 and at 200 ms.
    host.resize(700, 700);
    host.time().advance(100ms);
    // The full way is 2.5 times the bar's 56 px, or 140. Halfway through 200 ms a cubic ease-out
    // has covered 1 - 0.5 * 0.5 * 0.5 = 0.875 of it, and 0.875 * 140 = 122.5; a linear slide would
    // stand at 70.
    EXPECT_NEAR(layer.offset(), 122.5, 1e-9);
    host.time().advance(100ms);
    EXPECT_NEAR(layer.offset(), 140, 1e-9);
    host.time().flush();
    // Having slid out, the layer is also hidden, not just moved below the window's edge.
    EXPECT_FALSE(layer.isVisible());
}

TEST_F(Shell, TheLeavingBarTakesNoClickAndNoFocus)
{
    open(500);
    // The button's place is read while the bar is at rest, as the bar is already leaving when the
    // click is sent.
    const QPoint compose = bar().composeButton().mapTo(&host, bar().composeButton().rect().center());
    host.resize(700, 700);
    // One short step, well inside the 200 ms of the slide, so the layer is still visible when the
    // click arrives.
    host.time().advance(16ms);
    ASSERT_TRUE(ui().barLayer().isVisible()) << "still sliding out";
    input.click(compose);
    // Gives a sheet the time to open, had the click got through; checked at once, its absence
    // would prove little.
    host.time().advance(500ms);
    EXPECT_EQ(sheet(), nullptr);

    // QApplication::focusWidget() answers for the active window only, so the host is made active
    // before any focus is read.
    QApplication::setActiveWindow(&host);
    ui().sidebar().sendItem()->tapArea()->setFocus(Qt::TabFocusReason);
    // Each Tab goes to the widget that the one before it focused, so the loop walks the focus
    // chain from the Send entry. A lost focus has to stop the test, since the event would
    // otherwise be sent to null.
    for (int step = 0; step < 40; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        EXPECT_FALSE(ui().barLayer().isAncestorOf(focused)) << step;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(focused, &tab);
    }
}

// The Send entry's accent fill covers its tap area, and is the ring's own colour: reached by Tab it shows the
// ring over the fill, set apart from it by a band of the background.
TEST_F(Shell, TheSendEntryShowsItsFocusRing)
{
    open(1280);
    QApplication::setActiveWindow(&host);
    SidebarNavItem* send = ui().sidebar().sendItem();
    // Where the window put the focus when it showed, without the ring: from there Tab comes in.
    send->tapArea()->clearFocus();
    host.time().advance(16ms);
    // Half way along the tap area and 2 px below its top: inside the band between ring and fill
    // when the ring shows, and plain fill when it doesn't. The fill's colour is therefore read
    // before the focus is given.
    const QPoint band = send->tapArea()->mapTo(&host, QPoint(send->tapArea()->width() / 2, 2));
    const QColor fill = host.grab().toImage().pixelColor(band);
    focusAfterAKey(send->tapArea());
    host.time().advance(16ms);
    ASSERT_TRUE(send->tapArea()->showsFocusOutline());
    const QImage shot = host.grab().toImage();
    // The same pixel before and after: it has to turn from the fill to something that stands out
    // from it by a ratio of at least 3. Two pixels higher, on the top row, the colour has to be
    // the fill's again, which is the ring.
    EXPECT_GE(contrastRatio(shot.pixelColor(band), fill), 3);
    EXPECT_EQ(shot.pixelColor(band - QPoint(0, 2)).rgb(), fill.rgb()) << "the ring on the edge, in the fill's colour";
    // The picture is written only when the variable names a folder, with 8 px of surroundings on
    // each side; the checks above don't depend on it.
    if (const QByteArray folder = qgetenv("QB_SCREENSHOTS"); !folder.isEmpty())
        shot.copy(QRect(send->mapTo(&host, QPoint()), send->size()).adjusted(-8, -8, 8, 8))
            .save(QString::fromLocal8Bit(folder) + QStringLiteral("/sidebar-send-focus.png"));
}

// A resize across the breakpoint swaps the sidebar and the bar and moves the mail book between the panes and
// one stack: the focus stays on the control that had it, or goes to the same entry of the side that comes in,
// with the ring as it was given by a key.
TEST_F(Shell, ACrossingOfTheBreakpointLeavesTheFocusWhereItWas)
{
    // Found by its accessible name and looked up anew at each call, because the control may sit in
    // another place, or be another object, once the layout has changed.
    const auto invite = [this]() -> QWidget* {
        for (const AccessibleNode& node : shownAccessibleNodes(&host))
            if (node.name == u"Invite")
                return qobject_cast<QWidget*>(node.object);
        return nullptr;
    };
    // Returns a function and not the widget: the table is built before the loop, and each case
    // deletes the shell and opens a new one, so a pointer taken here would be stale by the time it
    // is used.
    const auto sidebarEntry = [this](ShellTab::Value tab) {
        return [this, tab]() -> QWidget* { return ui().sidebar().item(tab)->tapArea(); };
    };
    const auto barCell = [this](ShellTab::Value tab) {
        return [this, tab]() -> QWidget* { return bar().cell(ShellTab(tab).index()); };
    };
    const std::function<QWidget*()> sidebarSend = [this] { return ui().sidebar().sendItem()->tapArea(); };
    const std::function<QWidget*()> barSend = [this] { return &bar().composeButton(); };
    const struct {
        const char* where;
        int from;
        int to;
        std::function<QWidget*()> before;
        std::function<QWidget*()> after;
    } cases[] = {
        {"a tab's sidebar entry", 1280, 500, sidebarEntry(ShellTab::mail), barCell(ShellTab::mail)},
        {"the sidebar's Send", 1280, 500, sidebarSend, barSend},
        {"a tab's cell in the bar", 500, 1280, barCell(ShellTab::profile), sidebarEntry(ShellTab::profile)},
        {"the bar's Send", 500, 1280, barSend, sidebarSend},
        {"Invite in the book's pane", 1280, 500, invite, invite},
        {"Invite in the book's stack", 500, 1280, invite, invite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case starts from a new shell, so neither the focus nor the layout of the case
        // before carries over. Deleting null does nothing, so the first case needs no exception.
        delete shell.data();
        open(c.from, ShellTab(ShellTab::mail).index());
        QApplication::setActiveWindow(&host);
        QWidget* before = c.before();
        ASSERT_TRUE(before);
        // The focus is given as by a key, which is what makes the ring show; the last check of the
        // loop relies on the ring having been there before the resize.
        focusAfterAKey(before);
        widen(c.to);
        settle();
        QWidget* after = c.after();
        ASSERT_TRUE(after);
        EXPECT_EQ(QApplication::focusWidget(), after) << stopName(QApplication::focusWidget()).toStdString();
        EXPECT_TRUE(KeyboardFocus::shownOn(after));
    }
}

TEST_F(Shell, ReselectingMailTakesItsSpaceHomeThenScrollsTheBookToTheTop)
{
    open(500, 1, conversation());
    SpaceNavigator& mail = space(ShellTab::mail);
    ASSERT_EQ(mail.openedObject()->key(), "conversation-c1");
    // A second page in a space that isn't shown, there to be counted at the end: going home in the
    // mail must leave it alone.
    space(ShellTab::library).push(std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("x")}));

    // The mail is selected already, so this press is a reselection. With a page open it only takes
    // the space home; the next press, made at the root, is the one that scrolls.
    bar().cell(1)->press();
    host.time().advance(500ms);
    EXPECT_TRUE(mail.atRoot());
    ScrollScaffold& book = qobject_cast<MailScreenUI*>(mail.root()->widget())->scaffold();
    // The jump needs a laid-out list, as there is no range to scroll through before that.
    ASSERT_TRUE(book.laidOut());
    book.controller().jumpTo(400);
    // Makes sure the jump really left the top, without which the check after the second press
    // would pass with nothing scrolled.
    ASSERT_FALSE(book.atTop());
    bar().cell(1)->press();
    host.time().advance(500ms);
    EXPECT_TRUE(book.atTop());

    // Other tabs keep their pages whatever is selected.
    bar().cell(0)->press();
    bar().cell(2)->press();
    bar().cell(1)->press();
    host.time().advance(500ms);
    // The root and the page pushed at the start, after the library was selected and left again.
    EXPECT_EQ(space(ShellTab::library).pages()->value()->size(), 2);
}

TEST_F(Shell, TheDotsShowTheLibrarysFreshSharesAndTheMailsNewEventsAndFollowAVisit)
{
    // Read before the shell's own reads, which mark the mail visited.
    const qsizetype heldFresh = worldFresh();
    const int heldEvents = worldNewEvents();
    open(500);
    const qsizetype fresh = feed<LibraryScope>().state().freshCount();
    // A world with nothing fresh would let the equalities below hold for a feed that loaded
    // nothing, so both counts have to be above zero.
    ASSERT_GT(fresh, 0);
    EXPECT_EQ(fresh, heldFresh);
    EXPECT_EQ(feed<MailScope>().state().newEventsTotal(), heldEvents);
    ASSERT_GT(heldEvents, 0);
    ASSERT_TRUE(bar().cell(0)->dot());
    EXPECT_TRUE(bar().cell(0)->dot()->isVisible());
    expectDots(true, true);

    // A visit arms the arrivals the next read performs.
    world().markLibraryVisited();
    // Starts the reads without waiting for them; settle() lets their answers reach the feeds
    // before the counts are read.
    ShellFeeds::refreshAll(shell);
    settle();
    EXPECT_GT(feed<LibraryScope>().state().freshCount(), fresh);
    EXPECT_EQ(feed<LibraryScope>().state().freshCount(), worldFresh());
    // The mail book's first read marked the mail visited: nothing in it is new any more.
    EXPECT_EQ(feed<MailScope>().state().newEventsTotal(), 0);
    expectDots(true, false);
}

// Offline, each feed shows its failed refresh in its own state; refreshed together and unawaited, none of
// them is reported as a crash.
TEST_F(Shell, AnOfflineRefreshOfEveryFeedIsNoCrash)
{
    open(500);
    // The failure stays in place until removed, so the client's retries meet it too and can't turn
    // the refresh into a success.
    for (const char* path : {"/api/library/v2/shares", "/api/mail/v2/correspondents", "/api/invites/v1"})
        scriptTransportError(QStringLiteral("GET"), QString::fromLatin1(path), Times::untilRemoved);
    ShellFeeds::refreshAll(shell);
    // True only once all three feeds carry an error, so a feed that is still retrying keeps the
    // loop below going.
    const auto failed = [this] {
        return feed<LibraryScope>().state().error && feed<MailScope>().state().error &&
               feed<InvitesScope>().state().error;
    };
    // Past the client's retries, as long as the store and the loop take.
    for (int turn = 0; turn < 50 && !failed(); ++turn) {
        time.advance(200ms);
        settle();
    }
    ASSERT_TRUE(failed());
    for (const LogRecord& record : log.records())
        EXPECT_FALSE(record.context.value(QStringLiteral("fatal")).toBool()) << record.message.toStdString();
}

TEST_F(Shell, AQuietWorldShowsNoDots)
{
    // Set before the shell opens, since opening it performs the reads that fill the feeds.
    useScenario(MockScenario::quiet);
    EXPECT_EQ(worldFresh(), 0);
    EXPECT_EQ(worldNewEvents(), 0);
    open(500);
    // A feed that hasn't loaded has no dots either, so the success has to be certain before their
    // absence means anything.
    ASSERT_EQ(feed<LibraryScope>().state().stateType, StateType::success);
    expectDots(false, false);
}

TEST_F(Shell, TheTabsAreSelectedButtonsAndTheKeyboardMovesBetweenThem)
{
    open(500, 1);
    QAccessibleInterface* mail = QAccessible::queryAccessibleInterface(bar().cell(1));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->role(), QAccessible::Button);
    EXPECT_EQ(mail->text(QAccessible::Name), "Mail");
    EXPECT_TRUE(mail->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(bar().cell(0))->state().selected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&bar().composeButton())->text(QAccessible::Name), "Send");

    QApplication::setActiveWindow(&host);
    bar().cell(1)->setFocus(Qt::TabFocusReason);
    // Sends the key to whichever widget has the focus at that moment, so each press starts from
    // where the last one left off.
    const auto key = [](int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    };
    // From cell 1 to cell 2. The arrow moves the focus alone; the tab is selected by Space.
    key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), bar().cell(2));
    key(Qt::Key_Space);
    host.time().advance(500ms);
    EXPECT_EQ(shell->bottomBar().value(), 2);
    EXPECT_EQ(QApplication::focusWidget(), bar().cell(2)) << "the rebuilt tab keeps the focus";
    // Twice to the left goes from cell 2 over 1 to 0, and Return selects there as Space did above.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    EXPECT_EQ(shell->bottomBar().value(), 0);
}

// In the narrow layout each of the bar's entries reached by the keyboard shows the kit's ring on screen.
TEST_F(Shell, EveryTabEntryReachedByTheKeyboardShowsTheRing)
{
    open(500);
    QApplication::setActiveWindow(&host);
    const KitTheme* kit = KitThemeScope::maybeOf(&host);
    ASSERT_TRUE(kit);
    // rgb() gives the colour with full alpha, the form in which a pixel of the opaque window grab
    // is read, so the two can be compared directly.
    const QRgb ring = kit->focusOutlineStyle.color.rgb();
    for (int slot = 0; slot < ShellTab::kCount; ++slot) {
        SCOPED_TRACE(slot);
        ShellTabCell* cell = bar().cell(slot);
        focusAfterAKey(cell);
        host.time().advance(16ms);
        ASSERT_TRUE(KeyboardFocus::shownOn(cell));
        const QImage shot = host.grab().toImage();
        // The middle of the entry's topmost row, away from its corners.
        const QPoint top = cell->mapTo(&host, QPoint(cell->width() / 2, 0));
        EXPECT_EQ(shot.pixel(top), ring) << "no ring at the entry's top edge";
    }
}

// The sidebar's edge resizes the sidebar and is read with it, after its last entry: Tab goes from the edge to
// the page's first control, and to the mail search's field while that floats over the page; Shift+Tab back.
TEST_F(Shell, TheSidebarsEdgeIsReadAfterItsLastEntryAndBeforeThePage)
{
    openUnderCaption(1280, ShellTab(ShellTab::mail).index());
    host.time().advance(500ms);
    settle();
    QApplication::setActiveWindow(&host);
    // Presses Tab or Shift+Tab, lets what follows run for 320 ms and returns the new focus. Every
    // call moves the focus on, so the checks below depend on their order.
    const auto tab = [this](bool forward) {
        input.key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        host.time().advance(320ms);
        return QApplication::focusWidget();
    };
    QWidget* edge = ui().findChild<ResizableSidebarShell*>()->divider();
    focusAfterAKey(edge);
    // Back from the edge into the sidebar, then forward to the edge again, and with the third call
    // on to the page.
    EXPECT_TRUE(ui().sidebar().isAncestorOf(tab(false)));
    EXPECT_EQ(tab(true), edge);
    ASSERT_TRUE(qobject_cast<SkinTapTarget*>(tab(true))) << "the book's Search did not follow the edge";

    // Return presses the book's Search, which has the focus from the step before; the typed
    // letters then have to land in the field it opened.
    input.key(Qt::Key_Return);
    host.time().advance(600ms);
    input.typeText(QStringLiteral("th"));
    host.time().advance(600ms);
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(field)) << "the search's field holds no focus";
    EXPECT_EQ(tab(false), edge);
    EXPECT_EQ(tab(true), field);
}

TEST_F(Shell, TheSidebarItemsAreButtonsNamedByTheirLabelsAndTheSelectedOneSaysSo)
{
    open(800, 1);
    // The entry's tap area, and not the entry around it, is what is asked for role, name and
    // state.
    const auto announced = [this](SidebarNavItem* item) {
        return QAccessible::queryAccessibleInterface(item->tapArea());
    };
    const struct {
        ShellTab tab;
        const char* name;
    } items[] = {{ShellTab::library, "Library"}, {ShellTab::mail, "Mail"}, {ShellTab::profile, "Profile"}};
    for (const auto& item : items) {
        QAccessibleInterface* face = announced(ui().sidebar().item(item.tab));
        ASSERT_TRUE(face) << item.name;
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name), item.name);
        EXPECT_EQ(face->state().selected, item.tab == ShellTab::mail) << item.name;
    }
    EXPECT_EQ(announced(ui().sidebar().sendItem())->text(QAccessible::Name), "Send");
    // Send opens the composer and is no tab, so it isn't announced as selected whatever tab is.
    EXPECT_FALSE(announced(ui().sidebar().sendItem())->state().selected);

    // Set through the controller with no click, so the announced state has to follow the
    // controller and not the entry's own press.
    shell->bottomBar().setIndex(0);
    host.time().advance(500ms);
    EXPECT_TRUE(announced(ui().sidebar().item(ShellTab::library))->state().selected);
    EXPECT_FALSE(announced(ui().sidebar().item(ShellTab::mail))->state().selected);
}

TEST_F(Shell, ComposeAndSendOpenTheBlankComposerAndItsCloseStartsTheRefreshesTogether)
{
    open(500);
    // Requests sent so far for the library, the mail and the invites, in that order; only
    // differences between two readings are used.
    const auto reads = [this] {
        return std::array{sentTo(QStringLiteral("GET"), QStringLiteral("/api/library/v2/shares")),
                          sentTo(QStringLiteral("GET"), QStringLiteral("/api/mail/v2/correspondents")),
                          sentTo(QStringLiteral("GET"), QStringLiteral("/api/invites/v1"))};
    };
    // Run once for each layout. A failed ASSERT in here leaves only this lambda, and the test goes
    // on after the call.
    const auto closeAndCount = [&] {
        AppSheetFrame* open = sheet();
        ASSERT_TRUE(open);
        const ComposerSheetBody* composer = open->findChild<ComposerSheetBody*>();
        ASSERT_TRUE(composer);
        EXPECT_EQ(ComposerScope::controllerOf(composer).intent(), ComposerIntent::blank());
        // Time for the sheet to finish opening before the first reading, so that only requests
        // made from the closing on are counted.
        host.time().advance(1000ms);
        host.time().advance(1000ms);
        const auto before = reads();
        // The back end holds every answer: the three reads go out together, none awaiting another.
        delays.hold = true;
        open->dismiss();
        host.time().advance(1000ms);
        drainStore();
        EXPECT_EQ(sheet(), nullptr);
        const auto after = reads();
        // With the answers held back, a read that waited for another would not have gone out yet
        // and would show 0 here; a doubled refresh would show 2.
        for (std::size_t feed = 0; feed < after.size(); ++feed)
            EXPECT_EQ(after[feed] - before[feed], 1) << feed;
        // The held answers are released and taken in before the lambda ends, so the second round
        // starts with no reads outstanding.
        delays.hold = false;
        delays.endAll();
        settle();
    };
    input.click(&bar().composeButton());
    host.time().flush();
    closeAndCount();

    widen(800);
    input.click(ui().sidebar().sendItem()->tapArea());
    host.time().flush();
    closeAndCount();
}

TEST_F(Shell, AnInviteLinkTheAppOpenedWithIsAskedAboutOverTheShellAndAcceptedIntoTheMail)
{
    // Offered before the shell exists: the shell has to pick up a link that was already waiting,
    // and it empties the pending value as it does so.
    links->offer(QUrl(QStringLiteral("quillbay://i/mock-invite-1")));
    open(500);
    ASSERT_FALSE(links->pending().value());
    auto* dialog = host.overlays().findChild<KitDialogFrame*>();
    ASSERT_TRUE(dialog);
    QAccessibleInterface* accept = QAccessible::queryAccessibleInterface(dialog->findChild<KitButton*>("confirm"));
    ASSERT_TRUE(accept);
    EXPECT_EQ(accept->role(), QAccessible::Button);
    EXPECT_EQ(accept->text(QAccessible::Name), "Accept");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->findChild<KitButton*>("cancel"))->text(QAccessible::Name),
              "Not now");

    // Read after opening, which makes a read of its own, so that only those caused by accepting
    // are counted.
    const int reads = sentTo(QStringLiteral("GET"), QStringLiteral("/api/mail/v2/correspondents"));
    // Pressed through the accessibility interface, which shows that the button is not just
    // announced as one but can be worked that way.
    accept->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(sentTo(QStringLiteral("POST"), QStringLiteral("/api/invites/v1/accept")), 1);
    // The accepted invite's refresh, and the visit the mail tab begins once it is selected.
    EXPECT_EQ(sentTo(QStringLiteral("GET"), QStringLiteral("/api/mail/v2/correspondents")), reads + 2);
    EXPECT_EQ(shell->bottomBar().value(), 1);
    const QList<ToastView*> toasts = scopeOf<Toaster>(&host).views();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first()->accessibleText(), "Invite accepted");
}

TEST_F(Shell, TheShellRouteOpensItsPageInTheSpaceOfItsTab)
{
    host.resize(500, 700);
    const PagePtr route =
        Routes(Routes::shell)
            .page({.arguments = PageArguments{{RouteArgument::tab, 1}, {RouteArgument::page, conversation()}}});
    RootPageFactory factory(sharedApi());
    auto* screen = qobject_cast<ShellScreen*>(factory.createWidget(*route));
    ASSERT_TRUE(screen);
    // The factory's screen goes in place of the one the fixture would make, so shell, space() and
    // ui() below refer to it.
    open(screen);
    EXPECT_EQ(shell->bottomBar().value(), 1);
    EXPECT_EQ(space(ShellTab::mail).openedObject()->key(), "conversation-c1");
    EXPECT_TRUE(space(ShellTab::library).atRoot());
    EXPECT_EQ(ui().content().stack().currentIndex(), 1);

    // Past the last tab: the profile's space.
    const PagePtr page = std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("about")});
    // The last tab is 2, so 7 has no space of its own. The screen is never placed in the window:
    // its spaces are filled by the constructor alone.
    ShellScreen far(sharedApi(), 7, page);
    // Compares the shared pointers, so it has to be this very page and not one with the same name.
    EXPECT_EQ(far.spaces().profile().openedObject(), page);
}

TEST_F(Shell, SwitchingTheLanguageRelabelsEveryStandInAndPlaceholder)
{
    open(1000);
    // Selects each tab after the library in turn, so that the placeholders their screens bring are
    // there to be collected.
    for (int tab = 1; tab < ShellTab::kCount; ++tab) {
        shell->bottomBar().setIndex(tab);
        settle();
    }
    // Gathers the texts of both kinds of widget, leaving out empty labels. Sorting makes two
    // readings comparable even if the widgets are found in another order.
    const auto shown = [&] {
        QList<QWidget*> standIns;
        for (QWidget* screen : shell->findChildren<StandInScreen*>())
            standIns.append(screen);
        for (QWidget* placeholder : shell->findChildren<DetailPlaceholder*>())
            standIns.append(placeholder);
        QStringList texts;
        for (const QWidget* standIn : standIns) {
            for (const QLabel* label : standIn->findChildren<QLabel*>()) {
                if (!label->text().isEmpty())
                    texts.append(label->text());
            }
        }
        texts.sort();
        return texts;
    };
    const QStringList english = shown();
    for (const char* text : {"A conversation will open here", "Choose a setting"})
        ASSERT_TRUE(english.contains(QString::fromUtf8(text))) << text;

    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    // Read with no settle() in between, so the labels have to change as soon as the new
    // localizations are set.
    const QStringList russian = shown();
    // An equal count shows that no label was emptied or added, while the last loop shows that no
    // English text was left behind.
    EXPECT_EQ(russian.size(), english.size());
    for (const char* text :
         {"Переписка откроется здесь", "Выбери человека в книге слева", "Выбери настройку", "Выбери из списка слева"})
        EXPECT_TRUE(russian.contains(QString::fromUtf8(text))) << text;
    for (const QString& text : english)
        EXPECT_FALSE(russian.contains(text)) << qPrintable(text);

    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::English)));
    // The way back has to restore the whole list, which also covers texts that aren't named above.
    EXPECT_EQ(shown(), english);
}

} // namespace
} // namespace qb
