// The settings pages in the whole application view, signed in over the mock back end: a mode, a
// density or a language chosen on its page switches the whole interface at once, and signing out
// ends the push registration the notifications page made.
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/root/app_root.h"
#include "core/app/root/lark_moor_app.h"
#include "core/app/root/root_stack.h" // the tests folder's
#include "core/app/router/routes.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_switch.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/choices/appearance_content.h"
#include "features/profile/screens/choices/language_content.h"
#include "features/profile/screens/choices/notifications_content.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/state/profile_state_controller.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "features/shell/screens/shell_ui.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "support/platform/scripted_push_messaging.h"
#include "support/ui/window_input.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

// Runs the settings pages inside the whole application, so a choice made on a page has to travel
// through the application's root to reach the shell around it. Tests call start() first; until
// then there is neither an app nor a shell.
class LiveSettings : public RootStack {
protected:
    // Signed in from a held session, on the profile tab with `route` opened.
    template <class C> C& start(Routes::Value route)
    {
        app = startSignedIn();
        // EXPECT is used here and below because ASSERT returns without a value, which a function
        // returning a reference does not allow.
        EXPECT_NE(shell(), nullptr);
        shell()->ui().tabBar().cell(ShellTab::profile)->press();
        // The tab change is given time to end before the page is opened in the profile tab's
        // space, and the page gets time of its own before its content is searched for.
        time.advance(500ms);
        shell()->spaces().of(ShellTab::profile).open(Routes(route).page({.key = Routes(route).name()}));
        time.advance(500ms);
        C* content = window.findChild<C*>();
        EXPECT_NE(content, nullptr);
        return *content;
    }

    AppRoot& root() const { return *window.findChild<AppRoot*>(); }
    // Looked up on each call and null when no shell is shown, which is how the sign-out test sees
    // that the signed-in part is gone.
    ShellScreen* shell() const { return window.findChild<ShellScreen*>(); }

    void press(QWidget* widget)
    {
        // The 500 ms after the click leave time for the choice to be stored and the interface to
        // be rebuilt or recoloured before anything is checked.
        input.click(widget);
        time.advance(500ms);
    }

    LarkMoorApp* app = nullptr;
    WindowInput input{&window};
};

TEST_F(LiveSettings, ModeAndDensitySwitchTheWholeInterfaceWhileTheirPageIsShown)
{
    AppearanceContent& page = start<AppearanceContent>(Routes::profileAppearance);
    // Makes sure the start is dark, so that the light theme found afterwards is the work of the
    // press.
    ASSERT_EQ(ThemeScope::themeOf(shell()), app->darkTheme());
    press(page.modeTiles()[0]);
    EXPECT_EQ(ThemeScope::themeOf(shell()), app->lightTheme());
    // The shell shows that the change reached the whole interface; the page shows that it got
    // there without being closed and reopened.
    EXPECT_EQ(ThemeScope::themeOf(&page), app->lightTheme());
    EXPECT_TRUE(page.modeTiles()[0]->isChosen());

    const AppDensity before = *AppDensityScope::maybeOf(shell());
    // Picks the density that is not in force, so the press is a real change whichever one the app
    // starts with: compact leads to tile 0, comfortable to tile 1.
    ChoiceTile* other = page.densityTiles()[before == AppDensity::compact ? 0 : 1];
    press(other);
    EXPECT_NE(AppDensityScope::maybeOf(shell()), before);
    EXPECT_NE(AppDensityScope::maybeOf(&page), before);
    EXPECT_TRUE(other->isChosen());
}

TEST_F(LiveSettings, ALanguageSwitchesTheWholeInterfaceWhileItsPageIsShown)
{
    LanguageContent& page = start<LanguageContent>(Routes::profileLanguage);
    press(page.tiles()[2]);
    EXPECT_EQ(AppLocalizationsScope::languageAt(shell()), Language::ru);
    // The list of settings lies beneath the open page. Its texts must change as well, or going
    // back would show the old language.
    auto* list = window.findChild<ProfileRoot*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->door(Routes::profileAppearance)->title(), QStringLiteral("Оформление"));
    EXPECT_EQ(page.tiles()[0]->accessibleText(), QStringLiteral("Системный"));
    EXPECT_TRUE(page.tiles()[2]->isChosen());
}

TEST_F(LiveSettings, SigningOutUnregistersThePushTokenAndForgetsBothKeys)
{
    ScriptedPushMessaging push;
    // Installed before start(), so the application finds the scripted messaging from the
    // beginning. It is declared after the object it points to and is therefore removed before that
    // object is destroyed.
    ServiceOverride<PushMessaging> pushOverride{push};
    NotificationsContent& page = start<NotificationsContent>(Routes::profileNotifications);
    press(page.toggle());
    // The token has to be registered first; otherwise its absence after signing out would prove
    // nothing.
    ASSERT_TRUE(world().fcmTokens().contains(*push.token));
    awaitTask(root().authController()->logout());
    time.advance(500ms);
    EXPECT_FALSE(world().fcmTokens().contains(*push.token));
    // Signing out must clear both the switch's setting and the stored token, so neither carries
    // over to the next session on this device.
    EXPECT_FALSE(preferences->contains(QStringLiteral("notifications_enabled")));
    EXPECT_FALSE(preferences->contains(QStringLiteral("fcm_token")));
    EXPECT_EQ(shell(), nullptr);
}

} // namespace
} // namespace qb
