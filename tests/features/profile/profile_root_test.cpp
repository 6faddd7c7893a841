// The profile tab in the shell: the root list's values, the doors and the pages they open in either
// layout, and reselection.
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/router/routes.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/di/dependencies.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/skin_tap_target.h"
#include "desktop_kit/keyboard_focus.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/identity_tile.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/state/profile_state_controller.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "support/shell/shell_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>

namespace qb {
namespace {

using namespace std::chrono_literals;

// At this width the list and the opened page stand side by side; at the narrow one they share a
// single stack.
constexpr int kWide = 1280;
constexpr int kNarrow = 560;
const QString kPlatforms = QStringLiteral("/api/platforms/v1");

// Opens the real shell on the profile tab. Tests change the profile through the controller and
// read the outcome from the doors, the identity tile and the navigator's pages.
class ProfileTab : public Shell {
protected:
    // The shell on its profile tab over the profile of `chosen`, with the root's controllers in place.
    ProfileRoot& openProfile(MockScenario chosen, int width)
    {
        // The scenario comes first because world().me() is read from it below. The controllers and
        // the profile are set before the shell opens, so the root list finds them on its first
        // build.
        useScenario(chosen);
        dependencies->themeController.set(makeController<ThemeStateController>(preferences));
        dependencies->localeController.set(makeController<LocaleStateController>(preferences));
        new ProfileScope(&host, profiles);
        profiles->setProfile(world().me());
        open(width, ShellTab::profile);
        ProfileRoot* root = shell->findChild<ProfileRoot*>();
        EXPECT_NE(root, nullptr);
        return *root;
    }

    SpaceNavigator& profileSpace() const { return space(ShellTab::profile); }
    // Bottom to top: the root is first and the page on show is last.
    const Pages& pages() const { return *profileSpace().pages()->value(); }

    SettingsDetailPage* opened() const
    {
        const PagePtr top = pages().last();
        // Null when the top page isn't a settings page, as at the root, so tests assert on it
        // before use.
        return qobject_cast<SettingsDetailPage*>(top->widget());
    }

    void press(QWidget* widget)
    {
        input.click(widget);
        // Advances the test's clock far enough for the navigation a press starts to finish before
        // the next check.
        host.time().advance(500ms);
    }

    void changeProfile(const UserProfile& profile)
    {
        // Goes straight to the controller without a request, so request counts are unaffected.
        profiles->setProfile(profile);
        host.time().advance(100ms);
    }

    std::shared_ptr<ProfileStateController> profiles = makeController<ProfileStateController>(sharedApi());
};

// The expected door values for one scenario. An absent value means the door shows none, which
// differs from a text such as "Not selected".
struct ScenarioValues {
    MockScenario scenario;
    std::optional<QString> musicApp;
    std::optional<QString> lastfm;
    std::optional<QString> archive;
};

class ProfileValues : public ProfileTab, public ::testing::WithParamInterface<ScenarioValues> {};

TEST_P(ProfileValues, TheDoorsShowTheAccountsValues)
{
    const ScenarioValues& row = GetParam();
    ProfileRoot& root = openProfile(row.scenario, kWide);
    EXPECT_EQ(root.door(Routes::profilePlatformPicker)->value(), row.musicApp);
    EXPECT_EQ(root.door(Routes::profileLastfm)->value(), row.lastfm);
    EXPECT_EQ(root.door(Routes::profileLibraryArchive)->value(), row.archive);
    // From here to the blocked door the values don't depend on the scenario: theme and language
    // come from the preferences, and the blocked door shows no value.
    EXPECT_EQ(root.door(Routes::profileAppearance)->value(), QStringLiteral("Dark"));
    EXPECT_EQ(root.door(Routes::profileLanguage)->value(), QStringLiteral("System"));
    EXPECT_EQ(root.door(Routes::profileBlocked)->value(), std::nullopt);
    EXPECT_EQ(root.identity()->title(), world().me().name);
    // The catalog is asked for once, even in the scenario where no platform is chosen.
    EXPECT_EQ(sentTo(QStringLiteral("GET"), kPlatforms), 1);
}

// The lived profile has no primary platform and no Last.fm account, the quiet one has both, so
// each door is seen in both states.
INSTANTIATE_TEST_SUITE_P(Scenarios, ProfileValues,
                         ::testing::Values(ScenarioValues{MockScenario::lived, QStringLiteral("Not selected"),
                                                          QStringLiteral("Not connected"), QStringLiteral("Manually")},
                                           ScenarioValues{MockScenario::quiet, QStringLiteral("Spotify"),
                                                          QStringLiteral("you"), QStringLiteral("Manually")}));

TEST_F(ProfileTab, TheMusicAppNamesOnlyAPlatformOfTheCatalog)
{
    ProfileRoot& root = openProfile(MockScenario::quiet, kWide);
    UserProfile profile = world().me();
    // An id that the catalog lacks leaves the value absent: neither the raw id nor "Not selected"
    // is shown, since something is chosen.
    profile.primaryPlatformId = QStringLiteral("NOWHERE");
    changeProfile(profile);
    EXPECT_EQ(root.door(Routes::profilePlatformPicker)->value(), std::nullopt);
    // 48 hours matches no named choice, so the door goes blank rather than rounding; 168 is 7 × 24
    // and reads as a week.
    profile.libraryAutoArchiveAfterHours = 48;
    changeProfile(profile);
    EXPECT_EQ(root.door(Routes::profileLibraryArchive)->value(), std::nullopt);
    profile.libraryAutoArchiveAfterHours = 168;
    changeProfile(profile);
    EXPECT_EQ(root.door(Routes::profileLibraryArchive)->value(), QStringLiteral("After a week"));
}

TEST_F(ProfileTab, AFailedCatalogLeavesTheMusicAppBlankAndIsNotAskedAgain)
{
    // Scripted before the profile opens, because opening is what sends the catalog request.
    script(QStringLiteral("GET"), kPlatforms, 404);
    ProfileRoot& root = openProfile(MockScenario::quiet, kWide);
    EXPECT_EQ(root.door(Routes::profilePlatformPicker)->value(), std::nullopt);
    // A new profile, an opened page and two layout changes are each a chance to ask again; the
    // count below must still be 1.
    changeProfile(world().me());
    press(root.door(Routes::profileAbout));
    widen(kNarrow);
    widen(kWide);
    EXPECT_EQ(sentTo(QStringLiteral("GET"), kPlatforms), 1);
    EXPECT_EQ(root.door(Routes::profilePlatformPicker)->value(), std::nullopt);
}

TEST_F(ProfileTab, BesideTheListTheOpenedDoorIsSelectedAndItsPageHasNoBackButton)
{
    ProfileRoot& root = openProfile(MockScenario::lived, kWide);
    press(root.door(Routes::profileAppearance));
    // The root and the opened page.
    ASSERT_EQ(pages().size(), 2);
    EXPECT_EQ(pages().last()->key(), "profileAppearance");
    EXPECT_TRUE(root.door(Routes::profileAppearance)->isSelected());
    EXPECT_FALSE(root.door(Routes::profileLanguage)->isSelected());
    ASSERT_NE(opened(), nullptr);
    EXPECT_FALSE(opened()->showsBack());

    // The same door again leaves the very list in place.
    const auto before = profileSpace().pages()->value();
    // The value compared is a pointer, so equality means that no new list was published, not
    // merely one with equal pages.
    press(root.door(Routes::profileAppearance));
    EXPECT_EQ(profileSpace().pages()->value(), before);

    // A page pushed from the opened one keeps its door selected, and always shows back.
    press(root.door(Routes::profileAbout));
    // The stack is now root, about and licenses. Licenses has no door of its own in the list, so
    // the selection has to come from the page beneath it.
    profileSpace().push(Routes(Routes::profileLicenses).page({.key = QStringLiteral("profileLicenses")}));
    host.time().advance(500ms);
    EXPECT_TRUE(root.door(Routes::profileAbout)->isSelected());
    EXPECT_TRUE(opened()->showsBack());

    // Another door replaces everything above the root.
    press(root.identity());
    // Back to two from three: both about and licenses are gone, not just the top page.
    ASSERT_EQ(pages().size(), 2);
    EXPECT_EQ(pages().last()->key(), "profileEditProfile");
    EXPECT_TRUE(root.identity()->isSelected());
    EXPECT_FALSE(root.door(Routes::profileAbout)->isSelected());
}

// Enter on a door beside the list opens its page in the other pane, and the keyboard goes with it: the page
// shows the ring on its first stop, no page is left without the focus. The door of the page shown already
// enters that page the same way.
TEST_F(ProfileTab, EnterOnADoorBesideTheListPutsTheFocusOnThePagesFirstStop)
{
    ProfileRoot& root = openProfile(MockScenario::lived, kWide);
    // Language comes twice on purpose: the second time its page is already open, so nothing is
    // navigated and the focus still has to move.
    for (const Routes route : {Routes::profileAppearance, Routes::profileLanguage, Routes::profileLanguage}) {
        SCOPED_TRACE(route.name().toStdString());
        // The Tab reason marks the focus as coming from the keyboard, which the ring depends on;
        // the focus is put back on the list in each round.
        root.door(route)->setFocus(Qt::TabFocusReason);
        input.key(Qt::Key_Return);
        host.time().advance(500ms);
        ASSERT_NE(opened(), nullptr);
        QWidget* focus = QApplication::focusWidget();
        // The message names the widget that holds the focus instead, or says that none does.
        ASSERT_TRUE(focus && opened()->isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "nothing");
        EXPECT_TRUE(KeyboardFocus::shownOn(focus));
    }
}

TEST_F(ProfileTab, InOneStackEveryPageShowsBackAndNoDoorIsSelected)
{
    ProfileRoot& root = openProfile(MockScenario::lived, kNarrow);
    press(root.door(Routes::profileLanguage));
    ASSERT_NE(opened(), nullptr);
    EXPECT_TRUE(opened()->showsBack());
    EXPECT_FALSE(root.door(Routes::profileLanguage)->isSelected());

    // Widened, the same page loses its back button and its door is selected.
    widen(kWide);
    EXPECT_FALSE(opened()->showsBack());
    EXPECT_TRUE(root.door(Routes::profileLanguage)->isSelected());
}

TEST_F(ProfileTab, ReselectingTheTabAtItsRootScrollsTheListToTheTop)
{
    ProfileRoot& root = openProfile(MockScenario::lived, kNarrow);
    // The height is cut to 260 so that the list overflows; otherwise there would be nothing to
    // scroll.
    host.resize(kNarrow, 260);
    host.time().advance(500ms);
    ScrollScaffold& list = *root.scaffold();
    ASSERT_TRUE(list.laidOut());
    list.controller().jumpTo(200);
    // Guards the final check, which would pass without any scrolling if the jump had not moved the
    // list.
    ASSERT_FALSE(list.atTop());
    bar().cell(2)->press();
    host.time().advance(500ms);
    EXPECT_TRUE(list.atTop());
}

TEST_F(ProfileTab, TheListRelabelsInTheLanguageInForce)
{
    ProfileRoot& root = openProfile(MockScenario::lived, kWide);
    // The language is swapped under the open shell, and the same root is read afterwards, so
    // existing doors must relabel without being rebuilt by the test.
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    host.time().advance(100ms);
    EXPECT_EQ(root.door(Routes::profilePlatformPicker)->title(), QStringLiteral("Музыкальное приложение"));
    // Values are translated along with titles, so a door can't keep the text it was first given.
    EXPECT_EQ(root.door(Routes::profilePlatformPicker)->value(), QStringLiteral("Не выбрано"));
    EXPECT_EQ(root.door(Routes::profileAppearance)->value(), QStringLiteral("Тёмная"));
}

TEST_F(ProfileTab, TheIdentityTileShowsTheNameAndUsername)
{
    ProfileRoot& root = openProfile(MockScenario::lived, kWide);
    UserProfile profile = world().me();
    EXPECT_EQ(root.identity()->subtitle(), u'@' + profile.username);
    // Assistive technology reads the tile by the name and describes it by the username.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(root.identity());
    EXPECT_EQ(read->text(QAccessible::Name), profile.name);
    EXPECT_EQ(read->text(QAccessible::Description), u'@' + profile.username);
    // With both empty the tile falls back to "?" for its initial, and the subtitle disappears
    // instead of showing a lone @.
    profile.name.clear();
    profile.username.clear();
    changeProfile(profile);
    EXPECT_EQ(root.identity()->initial(), QStringLiteral("?"));
    EXPECT_EQ(root.identity()->subtitle(), std::nullopt);
    // This emoji takes two UTF-16 units, so taking only the first QChar would give half a
    // character. The initial must be the whole code point.
    profile.name = QStringLiteral("\U0001F600 smile");
    changeProfile(profile);
    EXPECT_EQ(root.identity()->initial(), QStringLiteral("\U0001F600"));
}

// What assistive technology should report for one door.
struct Announced {
    Routes route;
    QString name;
    bool selected;
};

TEST_F(ProfileTab, TheKeyboardWalksTheDoorsInOrderAndEachIsAnnouncedWithItsValue)
{
    ProfileRoot& root = openProfile(MockScenario::quiet, kWide);
    // The identity tile counts as the door of the edit page, so it comes first in the order.
    const Routes order[] = {Routes::profileEditProfile,    Routes::profilePlatformPicker, Routes::profileLastfm,
                            Routes::profileLibraryArchive, Routes::profileBlocked,        Routes::profileAppearance,
                            Routes::profileLanguage,       Routes::profileAbout};
    root.identity()->setFocus(Qt::TabFocusReason);
    // The focus is checked before Tab is pressed, so the first round covers the tile focused above
    // and each Tab is verified in the next round.
    for (const Routes route : order) {
        EXPECT_EQ(QApplication::focusWidget(), root.door(route)) << route.name().toStdString();
        input.key(Qt::Key_Tab);
    }
    // Up and Down stay within a group.
    root.door(Routes::profilePlatformPicker)->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), root.door(Routes::profileLastfm));

    // Enter opens the page, whose door is then announced selected; the page's controls follow the list.
    root.door(Routes::profileAppearance)->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(500ms);
    ASSERT_EQ(pages().last()->key(), "profileAppearance");
    // A door's name is its title and value joined by a comma. Blocked has no value and so no
    // comma, and the identity tile is read by the person's name alone.
    const Announced table[] = {
        {Routes::profileEditProfile, world().me().name, false},
        {Routes::profilePlatformPicker, QStringLiteral("Music app, Spotify"), false},
        {Routes::profileLastfm, QStringLiteral("Last.fm, you"), false},
        {Routes::profileBlocked, QStringLiteral("Blocked"), false},
        {Routes::profileAppearance, QStringLiteral("Appearance, Dark"), true},
    };
    for (const Announced& row : table) {
        SCOPED_TRACE(row.route.name().toStdString());
        QAccessibleInterface* door = QAccessible::queryAccessibleInterface(root.door(row.route));
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->role(), QAccessible::Button);
        EXPECT_EQ(door->text(QAccessible::Name), row.name);
        EXPECT_EQ(door->state().selected, row.selected);
    }

    // Space too, on another door; then the narrow stack puts the back button first on the page.
    root.door(Routes::profileLanguage)->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Space);
    host.time().advance(500ms);
    EXPECT_EQ(pages().last()->key(), "profileLanguage");
    // The back button exists only in the single stack, so the layout has to change before it can
    // be looked up.
    widen(kNarrow);
    auto* back = opened()->findChild<ScreenHeaderBackButton*>();
    ASSERT_NE(back, nullptr);
    // The focus goes to the tap target inside the button, as that is the part that takes the key.
    back->findChild<SkinTapTarget*>()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(500ms);
    // Enter on back pops the page, which leaves only the root.
    EXPECT_TRUE(profileSpace().atRoot());
}

} // namespace
} // namespace qb
