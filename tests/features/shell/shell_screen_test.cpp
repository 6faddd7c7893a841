// The signed-in shell: its two layouts, the floating bar, reselection, the dots and the composer.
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
#include "features/bottom_bar/bottom_bar_state_controller.h"
#include "features/shell/shell_bar_layer.h"
#include "features/shell/shell_content.h"
#include "features/shell/shell_screen.h"
#include "features/shell/shell_sidebar.h"
#include "features/shell/shell_spaces.h"
#include "features/shell/shell_tab_bar.h"
#include "features/shell/shell_tab_cell.h"
#include "features/shell/shell_ui.h"
#include "features/shell/space_navigator.h"
#include "features/shell/space_projection_host.h"
#include "features/shell/stand_ins/feed_stand_in_scopes.h"
#include "features/shell/stand_ins/open_composer.h"
#include "features/shell/stand_ins/stand_in_screen.h"
#include "support/memory_preferences.h"
#include "support/ui/test_host.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_position.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QWindow>
#include <algorithm>

namespace qb {
namespace {

using namespace std::chrono_literals;

PagePtr conversation()
{
    Correspondent person;
    person.id = QStringLiteral("c1");
    return Routes(Routes::mailConversation)
        .page({.arguments = PageArguments{{RouteArgument::correspondent, person}},
               .key = QStringLiteral("conversation-c1"),
               .retainState = true});
}

class Shell : public ::testing::Test {
protected:
    Shell()
    {
        dependencies->localStorage.set(std::make_shared<MemoryPreferences>());
        new DependencyInherited(&host, dependencies);
    }
    void TearDown() override
    {
        delete shell.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ShellScreen* open(int width, int tab = 0, PagePtr page = {})
    {
        host.resize(width, 700);
        return open(new ShellScreen(tab, std::move(page)));
    }
    ShellScreen* open(ShellScreen* screen)
    {
        shell = host.place(screen);
        host.time().advance(500ms);
        return screen;
    }
    void widen(int width)
    {
        host.resize(width, 700);
        host.time().advance(500ms);
    }
    ShellUI& ui() const { return shell->ui(); }
    ShellTabBar& bar() const { return ui().tabBar(); }
    SpaceNavigator& space(ShellTab tab) const { return shell->spaces().of(tab); }
    template <class S> S& feed() const { return *shell->findChild<S*>(); }

    // Input through the window, so it goes where the platform would deliver it.
    void mouse(QEvent::Type type, QPoint inWindow)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(inWindow), QPointF(host.mapToGlobal(inWindow)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(host.windowHandle(), &event);
    }
    void click(QPoint inWindow)
    {
        mouse(QEvent::MouseButtonPress, inWindow);
        mouse(QEvent::MouseButtonRelease, inWindow);
    }
    void click(QWidget* target) { click(target->mapTo(&host, target->rect().center())); }

    AppSheetFrame* sheet() const
    {
        const auto entries = host.overlays().entries();
        return entries.isEmpty() ? nullptr : qobject_cast<AppSheetFrame*>(entries.last());
    }

    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    TestHost host;
    QPointer<ShellScreen> shell;
};

TEST(ShellTabBarGeometry, CentresTheCapsuleAndComposeAndClampsTheCapsule)
{
    const struct {
        qreal width;
        ShellTabBar::Geometry expected;
    } cases[] = {{600, {340, 408, 96}}, {300, {232, 300, 0}}, {60, {0, 68, -4}}};
    for (const auto& c : cases)
        EXPECT_EQ(ShellTabBar::Geometry::of(c.width), c.expected) << c.width;
}

TEST_F(Shell, SixHundredPixelsShowTheSidebarBelowThatTheBarAndTheTabStays)
{
    open(600);
    EXPECT_TRUE(ui().isWide());
    EXPECT_TRUE(ui().sidebarShell().showSidebar());
    EXPECT_FALSE(ui().barLayer().isVisible());
    click(ui().sidebar().item(ShellTab::mail)->tapArea());
    EXPECT_EQ(shell->bottomBar().value(), 1);
    EXPECT_EQ(ui().content().stack().currentIndex(), 1);
    EXPECT_TRUE(ui().sidebar().item(ShellTab::mail)->isSelected());

    widen(599);
    EXPECT_FALSE(ui().isWide());
    EXPECT_FALSE(ui().sidebarShell().showSidebar());
    EXPECT_EQ(ui().sidebarShell().placement().current, 0);
    ASSERT_TRUE(ui().barLayer().isVisible());
    EXPECT_EQ(shell->bottomBar().value(), 1);
    EXPECT_EQ(ui().content().stack().currentIndex(), 1);
    EXPECT_EQ(bar().selector().config().selected, 1);
    EXPECT_TRUE(bar().cell(1)->isActive());
    EXPECT_FALSE(bar().cell(0)->isActive());
    // Beside the bar the screens keep clear of it: 12 px of inset and 64 above.
    EXPECT_EQ(ViewPaddingScope::of(ui().content().stack().currentWidget()).bottom(), 76);
    // The bar lies 16 px inside the sides and 12 above the bottom.
    EXPECT_EQ(ui().barLayer().geometry(), QRect(16, 700 - 12 - 56, 599 - 32, 56));
    const auto* mail = qobject_cast<SpaceProjectionHost*>(ui().content().stack().widget(1));
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->isMasterDetail());
    widen(1280);
    EXPECT_TRUE(mail->isMasterDetail()) << "beside the sidebar the mail space has room for both panes";
}

TEST_F(Shell, HidingTheBarSlidesItDownTwoAndAHalfHeightsEasingOut)
{
    open(500);
    ShellBarLayer& layer = ui().barLayer();
    EXPECT_EQ(layer.offset(), 0);
    host.resize(700, 700);
    host.time().advance(100ms);
    EXPECT_NEAR(layer.offset(), 122.5, 1e-9);
    host.time().advance(100ms);
    EXPECT_NEAR(layer.offset(), 140, 1e-9);
    host.time().flush();
    EXPECT_FALSE(layer.isVisible());
}

TEST_F(Shell, TheLeavingBarTakesNoClickAndNoFocus)
{
    open(500);
    const QPoint compose = bar().composeButton().mapTo(&host, bar().composeButton().rect().center());
    host.resize(700, 700);
    host.time().advance(16ms);
    ASSERT_TRUE(ui().barLayer().isVisible()) << "still sliding out";
    click(compose);
    host.time().advance(500ms);
    EXPECT_EQ(sheet(), nullptr);

    QApplication::setActiveWindow(&host);
    ui().sidebar().sendItem()->tapArea()->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 40; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        EXPECT_FALSE(ui().barLayer().isAncestorOf(focused)) << step;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(focused, &tab);
    }
}

TEST_F(Shell, ReselectingMailTakesItsSpaceHomeThenScrollsTheBookToTheTop)
{
    open(500, 1, conversation());
    SpaceNavigator& mail = space(ShellTab::mail);
    ASSERT_EQ(mail.openedObject()->key(), "conversation-c1");
    space(ShellTab::library).push(std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("x")}));

    bar().cell(1)->press();
    host.time().advance(500ms);
    EXPECT_TRUE(mail.atRoot());
    ScrollScaffold& book = mail.root()->widget()->findChild<StandInScreen*>()->scaffold();
    ASSERT_TRUE(book.laidOut());
    book.controller().jumpTo(400);
    ASSERT_FALSE(book.atTop());
    bar().cell(1)->press();
    host.time().advance(500ms);
    EXPECT_TRUE(book.atTop());

    // Other tabs keep their pages whatever is selected.
    bar().cell(0)->press();
    bar().cell(2)->press();
    bar().cell(1)->press();
    host.time().advance(500ms);
    EXPECT_EQ(space(ShellTab::library).pages()->value()->size(), 2);
}

TEST_F(Shell, AFreshCountShowsTheDotOnTheCellAndTheSidebarEntry)
{
    open(500);
    EXPECT_FALSE(bar().cell(0)->hasBadge());
    feed<LibraryStandInScope>().setCount(1);
    ASSERT_TRUE(bar().cell(0)->dot());
    EXPECT_TRUE(bar().cell(0)->dot()->isVisible());
    EXPECT_TRUE(ui().sidebar().item(ShellTab::library)->hasBadge());
    EXPECT_FALSE(bar().cell(1)->hasBadge());
    EXPECT_FALSE(ui().sidebar().item(ShellTab::mail)->hasBadge());
    feed<MailStandInScope>().setCount(3);
    EXPECT_TRUE(bar().cell(1)->hasBadge());
    EXPECT_TRUE(ui().sidebar().item(ShellTab::mail)->hasBadge());
    EXPECT_FALSE(bar().cell(2)->hasBadge());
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
    const auto key = [](int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    };
    key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), bar().cell(2));
    key(Qt::Key_Space);
    host.time().advance(500ms);
    EXPECT_EQ(shell->bottomBar().value(), 2);
    EXPECT_EQ(QApplication::focusWidget(), bar().cell(2)) << "the rebuilt tab keeps the focus";
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    EXPECT_EQ(shell->bottomBar().value(), 0);
}

TEST_F(Shell, ComposeAndSendOpenTheBlankComposerAndItsCloseStartsTheRefreshesTogether)
{
    open(500);
    const auto closeAndCount = [this](int round) {
        AppSheetFrame* open = sheet();
        ASSERT_TRUE(open);
        const ComposerStandIn* composer = open->findChild<ComposerStandIn*>();
        ASSERT_TRUE(composer);
        EXPECT_EQ(composer->intent(), ComposerIntent::blank());
        host.time().advance(1000ms);
        open->dismiss();
        const QList<FeedStandInScope*> scopes = shell->findChildren<FeedStandInScope*>();
        ASSERT_EQ(scopes.size(), 3);
        const auto allStarted = [&] {
            return std::all_of(scopes.begin(), scopes.end(),
                               [&](const FeedStandInScope* scope) { return scope->refreshesStarted() == round; });
        };
        // Frame by frame until the refreshes run: each takes a while, so none may have been awaited.
        for (int frame = 0; frame < 200 && !allStarted(); ++frame)
            host.time().advance(16ms);
        ASSERT_TRUE(allStarted());
        for (const FeedStandInScope* scope : scopes)
            EXPECT_EQ(scope->refreshesFinished(), round - 1) << scope->name();
        host.time().advance(1000ms);
        EXPECT_EQ(sheet(), nullptr);
    };
    click(&bar().composeButton());
    host.time().flush();
    closeAndCount(1);

    widen(800);
    click(ui().sidebar().sendItem()->tapArea());
    host.time().flush();
    closeAndCount(2);
}

TEST_F(Shell, TheShellRouteOpensItsPageInTheSpaceOfItsTab)
{
    host.resize(500, 700);
    const PagePtr route =
        Routes(Routes::shell)
            .page({.arguments = PageArguments{{RouteArgument::tab, 1}, {RouteArgument::page, conversation()}}});
    RootPageFactory factory;
    auto* screen = qobject_cast<ShellScreen*>(factory.createWidget(*route));
    ASSERT_TRUE(screen);
    open(screen);
    EXPECT_EQ(shell->bottomBar().value(), 1);
    EXPECT_EQ(space(ShellTab::mail).openedObject()->key(), "conversation-c1");
    EXPECT_TRUE(space(ShellTab::library).atRoot());
    EXPECT_EQ(ui().content().stack().currentIndex(), 1);

    // Past the last tab: the profile's space.
    const PagePtr page = std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("about")});
    ShellScreen far(7, page);
    EXPECT_EQ(far.spaces().profile().openedObject(), page);
}

} // namespace
} // namespace qb
