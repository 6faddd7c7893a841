// The debug group over the whole root in the mock environment: another scenario wipes the local traces
// first, then restarts the world, and the root is built anew on it.
#include "core/app/config/debug_access.h"
#include "core/app/root/app_frame.h"
#include "core/app/root/app_root.h"
#include "core/app/root/root_stack.h"
#include "core/app/root/world_root.h"
#include "core/app/router/routes.h"
#include "core/widgets/layout/sidebar_nav_item.h"
#include "desktop_kit/kit_menu_row.h"
#include "desktop_kit/kit_menu_view.h"
#include "features/mail/scope/mail_scope.h"
#include "features/profile/screens/about/about_content.h"
#include "features/profile/screens/about/debug_group.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_sidebar.h"
#include "features/shell/screens/shell_ui.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "support/ui/window_input.h"

#include <QPointer>

namespace qb {
namespace {

using namespace std::chrono_literals;

// SetUp writes the preferences and installs the debug access first, then mounts a WorldRoot inside
// an AppFrame on the fixture's window. The test works through that window by clicks and searches,
// so a lookup made after a restart finds the widgets of the new root.
class AboutOverTheRoot : public RootStack {
protected:
    void SetUp() override
    {
        RootStack::SetUp();
        awaitTask(preferences->setBool(QStringLiteral("mock.session"), true));
        awaitTask(preferences->setBool(QStringLiteral("debug.unlocked"), true));
        dependencies->debugAccess.set(std::make_shared<DebugAccess>(preferences));
        fill();
        // Heard before the world root, which remounts on the same signal and whose new root claims the traces
        // at once: what the restart finds.
        QObject::connect(scenario.get(), &Notifier::changed, &window,
                         [this] { ownerAtRestart = preferences->getString(QStringLiteral("traces.owner")); });
        // The frame gives the overlay the debug group's menus open on, as the application's does.
        world = new WorldRoot(&window);
        auto* frame = new AppFrame(world, AppDensity::compact, dependencies->pillLiftController(),
                                   dependencies->windowChrome, &window);
        frame->resize(window.size());
        window.show();
        settle();
    }

    void settle()
    {
        // The store is drained before the clock moves half a second on; clicks and page changes
        // below are followed by this pair.
        drainStore();
        time.advance(500ms);
    }

    // Searched anew on every call, because a restart replaces the shell and a kept pointer would
    // dangle. Null when no shell is mounted.
    ShellScreen* shell() const { return window.findChild<ShellScreen*>(); }

    AboutContent& openAbout()
    {
        input.click(shell()->ui().sidebar().item(ShellTab::profile));
        settle();
        const Routes about(Routes::profileAbout);
        shell()->spaces().profile().open(about.page({.key = about.name(), .retainState = true}));
        settle();
        AboutContent* content = window.findChild<AboutContent*>();
        EXPECT_NE(content, nullptr);
        return *content;
    }

    WorldRoot* world = nullptr;
    // Starts as a text that is neither a stored owner nor an absent one. The test ends on nullopt,
    // which therefore shows both that the listener ran and that the preference was gone by then.
    std::optional<QString> ownerAtRestart = QStringLiteral("unset");
    WindowInput input{&window};
};

TEST_F(AboutOverTheRoot, AnotherScenarioWipesTracesFirstAndTheNewRootReadsItsWorld)
{
    ASSERT_NE(shell(), nullptr);
    EXPECT_FALSE(MailScope::stateOf(shell()).friends.isEmpty()) << "the lived world has friends";
    // The draft and the traces' owner are the two local traces the test plants, so that their loss
    // can be seen after the switch.
    awaitTask(drafts->save(QStringLiteral("friend-1"), JsonValue{{"text", "a draft"}}));
    awaitTask(preferences->setString(QStringLiteral("traces.owner"), QStringLiteral("me")));
    // A QPointer turns null when its object is destroyed, which is how the end of the test tells
    // that the old root is really gone.
    const QPointer<AppRoot> before = world->root();

    DebugSelectTile* tile = openAbout().debug()->scenario();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->value(), "lived");
    input.click(tile);
    settle();
    ASSERT_TRUE(tile->menu() && tile->menu()->view());
    KitMenuRow* newcomer = nullptr;
    // The rows belong to the opened menu's view, so they can be read only after the tile was
    // clicked and its menu checked.
    for (KitMenuRow* row : tile->menu()->view()->rows())
        if (row->accessibleText() == QStringLiteral("newcomer"))
            newcomer = row;
    ASSERT_NE(newcomer, nullptr);
    input.click(newcomer);
    settle();
    // Objects given to deleteLater wait for a DeferredDelete event. Delivering those events here
    // frees what was released by then, before the old root is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();

    EXPECT_EQ(ownerAtRestart, std::nullopt) << "the traces were wiped before the world restarted";
    EXPECT_FALSE(awaitTask(drafts->load(QStringLiteral("friend-1"))).has_value());
    EXPECT_EQ(scenario->value(), MockScenario::newcomer);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(world->root(), nullptr);
    ASSERT_NE(shell(), nullptr);
    EXPECT_TRUE(MailScope::stateOf(shell()).friends.isEmpty()) << "the newcomer's book is empty";
    EXPECT_EQ(MailScope::stateOf(shell()).stateType, StateType::success);
}

} // namespace
} // namespace qb
