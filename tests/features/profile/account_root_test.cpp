// The account page over the whole root: signing out and deleting the account leave the shell for the
// sign-in page, and the mock lets the same person register again.
#include "core/app/root/app_root.h"
#include "core/app/root/root_stack.h"
#include "core/app/root/world_root.h"
#include "core/widgets/states/hold_to_confirm.h"
#include "desktop_kit/kit_button.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/profile/screens/account/edit_profile_content.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/identity_tile.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/state/profile_state_controller.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "features/shell/screens/shell_ui.h"
#include "support/ui/window_input.h"
#include "toolkit/navigation/app_navigator_widget.h"

#include <QDeadlineTimer>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Drives a whole WorldRoot inside the inherited window on the test clock. `openAccount` builds the
// root and walks to the account page; until it has run, `worldRoot` is null and `pageNames` must
// not be called.
class AccountInRoot : public RootStack {
protected:
    // The signed-in root of `chosen` on the account page.
    EditProfileContent* openAccount(MockScenario chosen = MockScenario::lived)
    {
        useScenario(chosen);
        // The session flag is awaited before the root is built, because the root is expected to
        // come up on the shell rather than the sign-in page.
        awaitTask(preferences->setBool(QStringLiteral("mock.session"), true));
        fill();
        // Tall enough that the page's questions show whole, with no scrolling to reach their buttons.
        window.resize(1280, 1600);
        worldRoot = new WorldRoot(&window);
        worldRoot->resize(window.size());
        window.show();
        // The page's name alone is not enough: the next step dereferences the ShellScreen widget,
        // so that has to exist too.
        if (!until([this] { return pageNames() == QStringList{"shell"} && window.findChild<ShellScreen*>(); }))
            return nullptr;
        window.findChild<ShellScreen*>()->ui().tabBar().cell(2)->press();
        time.advance(500ms);
        ProfileRoot* profile = window.findChild<ProfileRoot*>();
        if (!profile)
            return nullptr;
        press(profile->identity());
        return window.findChild<EditProfileContent*>();
    }

    // Lists the pages of the root navigator in stack order. Comparing with a one-name list
    // therefore also proves that nothing lies above or below that page.
    QStringList pageNames() const
    {
        QStringList names;
        for (const PagePtr& page : *worldRoot->root()->navigator().navigator().pages())
            names << page->name();
        return names;
    }

    // Checks first, so a condition that already holds costs no test time. Each further round moves
    // the test clock 50 ms and lets Qt deliver events; the 10 s guard counts real time, so a
    // condition that never holds ends in false instead of a hang.
    bool until(const std::function<bool()>& condition)
    {
        QDeadlineTimer guard(10s);
        while (!condition()) {
            if (guard.hasExpired())
                return false;
            time.advance(50ms);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    void press(QWidget* widget)
    {
        input.click(widget);
        time.advance(500ms);
    }

    // Created with the window as its parent and not deleted by the fixture.
    WorldRoot* worldRoot = nullptr;
    WindowInput input{&window};
};

TEST_F(AccountInRoot, SigningOutReturnsToTheSignInPage)
{
    EditProfileContent* account = openAccount();
    ASSERT_NE(account, nullptr);
    press(account->signOutTile()->row());
    ASSERT_TRUE(account->signOutTile()->asking());
    EXPECT_EQ(account->signOutTile()->question()->holdControl(), nullptr) << "signing out needs no hold";
    KitButton* confirm = account->signOutTile()->question()->primaryButton();
    // Focus decides which control gets Return, so the confirmation is made here from the keyboard
    // and not by a click.
    confirm->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    EXPECT_TRUE(until([this] { return pageNames() == QStringList{"auth"}; }));
    EXPECT_EQ(worldRoot->root()->profileController()->state().profile, std::nullopt);
}

TEST_F(AccountInRoot, HoldingToDeleteReturnsToSignInAndRegisteringAgainKeepsTheFriends)
{
    EditProfileContent* account = openAccount();
    ASSERT_NE(account, nullptr);
    // The count must be above zero, or the comparison at the end would also pass for a world that
    // never had friends.
    const qsizetype friends = world().correspondents().friends.size();
    ASSERT_GT(friends, 0);
    // A copy, not a reference: `world().me()` is read again after the new registration and must
    // then differ from this.
    const UserProfile before = world().me();

    press(account->deleteTile()->row());
    HoldToConfirm* hold = account->deleteTile()->question()->holdControl();
    ASSERT_NE(hold, nullptr);
    const QPoint centre = hold->mapTo(&window, hold->rect().center());
    input.press(centre);
    // Stops 200 ms short of a full hold. The 300 ms that follow carry it 100 ms past the end, and
    // only then is the pointer released.
    time.advance(HoldToConfirm::forward - 200ms);
    EXPECT_EQ(pageNames(), QStringList{"shell"}) << "not before the hold is full";
    time.advance(300ms);
    input.release(centre);
    ASSERT_TRUE(until([this] { return pageNames() == QStringList{"auth"}; }));

    // Registers through the controller directly, so the sign-in form plays no part in this test.
    awaitTask(worldRoot->root()->authController()->registerWithEmail(QStringLiteral("me@example.com"),
                                                                     QStringLiteral("secret")));
    ASSERT_TRUE(until([this] { return pageNames() == QStringList{"shell"}; }));
    const std::optional<UserProfile> again = worldRoot->root()->profileController()->state().profile;
    ASSERT_TRUE(again);
    // The newcomer is made minutes ago without a photo; the deleted account was months old, with one.
    ASSERT_TRUE(before.avatarUrl);
    // The controller's profile must match the mock's current person, which shows that the state
    // was loaded anew and not left over from the deleted account.
    EXPECT_EQ(again->avatarUrl, world().me().avatarUrl);
    EXPECT_NE(again->avatarUrl, before.avatarUrl);
    EXPECT_GT(again->createdAt.micros, before.createdAt.micros) << "a newcomer's profile, not the deleted one";
    EXPECT_EQ(world().correspondents().friends.size(), friends) << "deleting keeps the friends";
}

} // namespace
} // namespace qb
