// The appearance, language, archiving, music app and notifications pages as a user opens them from the
// profile tab, and the sheet that asks where the user listens when a library card's media is opened.
#include "core/app/router/routes.h"
#include "core/app/theme/emoji_picture.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "demo/demo_app.h"
#include "desktop_kit/kit_switch.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/choices/library_archive_content.h"
#include "features/profile/screens/choices/notifications_content.h"
#include "features/profile/screens/platform_picker/platform_picker_card.h"
#include "features/profile/screens/platform_picker/platform_picker_list.h"
#include "features/profile/screens/settings_door.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// Opens settings pages in the running application, once per look, and checks that what is chosen
// on a page shows there. For most cases openSetting brings the page up beside the list on a wide
// window; the case then clicks and waits for a condition, and shootNarrow waits for the same
// condition after the window is narrowed. Conditions are lambdas that look their widgets up
// afresh, so they hold no pointer across the resize. Two cases differ: the sheet asking for a
// service is reached from the library, and the notifications page through its route.
constexpr QSize kSettingsWide(1280, 800);
constexpr QSize kSettingsNarrow(560, 800);

// The parameter of every case here: the settings the application starts with, and the choice of
// words that goes with their language.
struct SettingsLook {
    DemoSettings settings;

    bool ru() const { return settings.language == AppLocale::ru; }
    QString text(const char* english, const char* russian) const
    {
        // The Russian literals are UTF-8 bytes in the source, so they are decoded explicitly. Any
        // language but Russian reads the English text.
        return ru() ? QString::fromUtf8(russian) : QString::fromUtf8(english);
    }
};

// Lets GoogleTest name the look in a failure; it is found through the struct's namespace and must
// stay in it.
void PrintTo(const SettingsLook& look, std::ostream* out)
{
    *out << lookName(look.settings);
}

// The scenario defaults to `lived`; the music app cases pass `quiet` instead. Density is the same
// for every look, so it plays no part in telling them apart.
SettingsLook settingsLook(AppLocale language, ThemeMode theme, MockScenario scenario = MockScenario::lived)
{
    return {
        .settings = {.scenario = scenario, .language = language, .theme = theme, .density = AppDensity::comfortable}};
}

const auto kSettingsLooks =
    ::testing::Values(settingsLook(AppLocale::en, ThemeMode::light), settingsLook(AppLocale::ru, ThemeMode::dark));

std::string settingsCaseName(const ::testing::TestParamInfo<SettingsLook>& info)
{
    // The scenario is not part of the name: two looks in one suite that differed only by it would
    // clash, and GoogleTest requires unique names.
    return (toName(info.param.settings.language) + QLatin1Char('_') + toName(info.param.settings.theme)).toStdString();
}

// The tile's whole accessible text must equal `title`; a tile that merely begins with it does not
// match, and the result is null when none is shown.
ChoiceTile* shownChoice(const QWidget& window, const QString& title)
{
    return findShown<ChoiceTile>(&window, [&](const ChoiceTile& tile) { return tile.accessibleText() == title; });
}

class DemoSettingsPages : public ::testing::TestWithParam<SettingsLook> {
protected:
    // Started on the profile tab with the page behind the door titled `door` opened beside the list.
    [[nodiscard]] bool openSetting(DemoApp& app, const QString& door)
    {
        // Failures are returned rather than asserted, since ASSERT cannot leave a function that
        // returns a value. Each case asserts the result, so it stops when the page did not open.
        if (!app.start(kSettingsWide))
            return false;
        const QString profile = GetParam().text("Profile", "Профиль");
        const auto tab = [&] { return findControl(&app.window(), QAccessible::Button, profile); };
        if (!app.idle([&] { return tab() != nullptr; }))
            return false;
        click(tab());
        const auto shownDoor = [&] {
            return findShown<SettingsDoor>(&app.window(),
                                           [&](const SettingsDoor& shown) { return shown.title() == door; });
        };
        if (!app.idle([&] { return shownDoor() != nullptr; }))
            return false;
        click(shownDoor());
        // Ends once the door is marked as selected. The page's own content is not checked here, so
        // each case waits for the part it needs.
        return app.idle([&] { return shownDoor() && shownDoor()->isSelected(); });
    }

    // The same screen again on a narrow window.
    void shootNarrow(DemoApp& app, const QString& screen, const std::function<bool()>& shown)
    {
        ASSERT_TRUE(app.resize(kSettingsNarrow));
        ASSERT_TRUE(app.idle(shown));
        app.shot(screen);
    }
};

TEST_P(DemoSettingsPages, AppearanceSwitchesTheModeLive)
{
    const SettingsLook& look = GetParam();
    DemoApp app(look.settings);
    ASSERT_TRUE(openSetting(app, look.text("Appearance", "Оформление")));
    // The other mode than the one the look starts in.
    const QString other = look.ru() ? look.text("Light", "Светлая") : look.text("Dark", "Тёмная");
    ASSERT_TRUE(app.idle([&] { return shownChoice(app.window(), other) != nullptr; }));
    click(shownChoice(app.window(), other));
    // The interface language does not change on this page, so the tile keeps its title after the
    // click and can be found by the same words.
    const auto chosen = [&] {
        return shownChoice(app.window(), other) && shownChoice(app.window(), other)->isChosen();
    };
    ASSERT_TRUE(app.idle(chosen));
    app.shot(QStringLiteral("settings-appearance"));
    shootNarrow(app, QStringLiteral("settings-appearance"), chosen);
}

TEST_P(DemoSettingsPages, LanguageSwitchesTheInterfaceLive)
{
    const SettingsLook& look = GetParam();
    DemoApp app(look.settings);
    ASSERT_TRUE(openSetting(app, look.text("Language", "Язык")));
    // Into the other language: Russian from English, and back for the Russian look.
    const QString target = look.ru() ? QStringLiteral("English") : QStringLiteral("Русский");
    // The tab's name in the language being switched to: the Russian look waits for "Profile", the
    // English one for "Профиль". Finding it shows that the interface outside this page was
    // translated too, not just that the tile was marked.
    const QString profile = look.ru() ? QStringLiteral("Profile") : QStringLiteral("Профиль");
    // Each language is listed under its own name, so this title finds the tile both before and
    // after the switch.
    ASSERT_TRUE(app.idle([&] { return shownChoice(app.window(), target) != nullptr; }));
    click(shownChoice(app.window(), target));
    const auto switched = [&] {
        return findControl(&app.window(), QAccessible::Button, profile) &&
               shownChoice(app.window(), target)->isChosen();
    };
    ASSERT_TRUE(app.idle(switched));
    // The globe and the flags are drawn from the pictures the app carries, whatever fonts the machine has.
    const QList<EmojiPicture*> glyphs = app.window().findChildren<EmojiPicture*>();
    // A glyph that is hidden or has no picture is left out, so a single missing picture brings the
    // count below three and fails the check.
    EXPECT_EQ(std::count_if(glyphs.cbegin(), glyphs.cend(),
                            [](const EmojiPicture* glyph) { return glyph->isVisible() && glyph->hasPicture(); }),
              3);
    app.shot(QStringLiteral("settings-language"));
    shootNarrow(app, QStringLiteral("settings-language"), switched);
}

TEST_P(DemoSettingsPages, ArchivingShowsAPendingChoiceAtOnce)
{
    const SettingsLook& look = GetParam();
    DemoApp app(look.settings);
    ASSERT_TRUE(openSetting(app, look.text("Archiving", "Убирать в архив")));
    const QString week = look.text("After a week", "Через неделю");
    ASSERT_TRUE(app.idle([&] { return shownChoice(app.window(), week) != nullptr; }));
    click(shownChoice(app.window(), week));
    const auto page = [&] { return findShown<LibraryArchiveContent>(&app.window()); };
    // Waits with settle rather than idle: the pending state lasts only while the write runs, and
    // waiting for the application to come to rest would miss it.
    ASSERT_TRUE(app.settle([&] { return page() && page()->pending() && shownChoice(app.window(), week)->isChosen(); }))
        << "the choice did not show while its write ran";
    app.shot(QStringLiteral("settings-archiving-pending"));
    // Once the page is no longer busy the tile must still be chosen, so a choice undone at the end
    // of its write would not pass.
    const auto written = [&] { return page() && !page()->busy() && shownChoice(app.window(), week)->isChosen(); };
    ASSERT_TRUE(app.idle(written));
    shootNarrow(app, QStringLiteral("settings-archiving"), written);
}

// Adds nothing to the fixture. GoogleTest ties a list of parameters to the suite's name, so a
// class of its own lets this page run with other looks than the rest.
class DemoMusicApp : public DemoSettingsPages {};

TEST_P(DemoMusicApp, TheMusicAppPageShowsBothAxes)
{
    const SettingsLook& look = GetParam();
    DemoApp app(look.settings);
    ASSERT_TRUE(openSetting(app, look.text("Music app", "Музыкальное приложение")));
    const auto list = [&] { return findShown<PlatformPickerList>(&app.window()); };
    // The axis selector is clicked next, so it has to be there as well as the tiles.
    ASSERT_TRUE(app.idle([&] { return list() && list()->tiles() && list()->axisSelector(); }))
        << "no services on the page";
    app.shot(QStringLiteral("settings-music-app"));
    click(list()->axisSelector()->slotButton(PlatformAxis::covers));
    // At rest: the hint's box has eased to the covers hint's lines.
    const auto covers = [&] {
        // Not animating alone would also be true before the easing begins, so the height is
        // compared with what the text needs at the present width. That keeps the condition valid
        // on the narrow window, where the width differs.
        return list() && list()->axis() == PlatformAxis::covers && !list()->hintBox()->animating() &&
               list()->hintBox()->height() == list()->hintBox()->heightForWidth(list()->hintBox()->width());
    };
    ASSERT_TRUE(app.idle(covers));
    app.shot(QStringLiteral("settings-music-app-covers"));
    shootNarrow(app, QStringLiteral("settings-music-app-covers"), covers);
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoMusicApp,
                         ::testing::Values(settingsLook(AppLocale::en, ThemeMode::light, MockScenario::quiet),
                                           settingsLook(AppLocale::ru, ThemeMode::dark, MockScenario::quiet)),
                         settingsCaseName);

TEST_P(DemoSettingsPages, OpeningMediaWithoutAServiceAsksWhereTheUserListens)
{
    const SettingsLook& look = GetParam();
    DemoApp app(look.settings);
    // Starts without openSetting, because the card to click is in the library and not on the
    // profile tab.
    ASSERT_TRUE(app.start(kSettingsWide));
    const auto cover = [&] { return findShown<MediaOpenGesture>(&app.window()); };
    ASSERT_TRUE(app.idle([&] { return cover() != nullptr; })) << "no card in the library";
    click(cover());
    const auto card = [&] { return findShown<PlatformPickerCard>(&app.window()); };
    ASSERT_TRUE(app.idle([&] { return card() && card()->list()->tiles(); })) << "no sheet asking for a service";
    app.shot(QStringLiteral("settings-platform-sheet"));
    ASSERT_TRUE(app.resize(kSettingsNarrow));
    // The sheet has to survive the resize with its tiles in place, since one of them is clicked
    // below.
    ASSERT_TRUE(app.idle([&] { return card() && card()->list()->tiles(); }));
    app.shot(QStringLiteral("settings-platform-sheet"));

    click(card()->list()->tiles()->tiles().first());
    // Two results are awaited together: the sheet is gone and a link has been handed over. Either
    // one alone would leave the choice half done.
    ASSERT_TRUE(app.idle([&] { return !card() && !app.urls().opened().isEmpty(); })) << "nothing opened";
    app.shot(QStringLiteral("settings-platform-sheet-opened"));
    // Choosing a service opens the media once; a second link would fail here.
    ASSERT_EQ(app.urls().opened().size(), 1);
    // The expected address belongs to the service on the first tile, so a change in the tiles'
    // order changes this expectation too. The slash at the end of the prefix makes the host match
    // as a whole.
    EXPECT_TRUE(app.urls().opened().first().toString().startsWith("https://open.spotify.com/"));
}

TEST_P(DemoSettingsPages, NotificationsStayOffWhenThePlatformRefuses)
{
    const SettingsLook& look = GetParam();
    DemoApp app(look.settings);
    // No door opens the page: it is opened by its route.
    ASSERT_TRUE(openSetting(app, look.text("Appearance", "Оформление")));
    // Opening the appearance page first has already brought the profile tab to the front, so a
    // page added to that tab's space comes into view.
    auto* shell = findShown<ShellScreen>(&app.window());
    ASSERT_TRUE(shell);
    const Routes route(Routes::profileNotifications);
    // The route's name serves as the page's key.
    shell->spaces().of(ShellTab::profile).open(route.page({.key = route.name(), .retainState = true}));
    const auto page = [&] { return findShown<NotificationsContent>(&app.window()); };
    ASSERT_TRUE(app.idle([&] { return page() != nullptr; }));
    click(page()->toggle());
    // The switch is read only when the page is no longer busy, and it must then be off.
    const auto refused = [&] { return page() && !page()->busy() && !page()->toggle()->value(); };
    ASSERT_TRUE(app.idle(refused));
    app.shot(QStringLiteral("settings-notifications"));
    shootNarrow(app, QStringLiteral("settings-notifications"), refused);
}

// Runs each DemoSettingsPages case twice, in light English and in dark Russian. DemoMusicApp takes
// nothing from this, although it derives from the same fixture.
INSTANTIATE_TEST_SUITE_P(Looks, DemoSettingsPages, kSettingsLooks, settingsCaseName);

} // namespace
} // namespace qb::demo
