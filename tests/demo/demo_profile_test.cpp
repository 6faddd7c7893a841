// The profile tab as a user opens it: the settings list beside its placeholder, a door opening its page
// beside the list, the tab selected again, and on a narrow window a page over the list and back.
#include "core/widgets/scroll/screen_header_back_button.h"
#include "demo/demo_app.h"
#include "demo/demo_readable.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/screens/settings_page_heading.h"
#include "features/shell/screens/detail_placeholder.h"

#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// Takes the profile tab through one continuous session for each look: a wide window, the tab
// selected again, then a narrow window and back. The lookups are lambdas that search the window
// afresh, so the same ones serve as wait conditions and as click targets while pages come and go.
// Each click is followed by a wait for the state it should bring, and later steps build on that
// state. The words of a look are spelled out per language, so controls are found by what a person
// reads on them.
struct ProfileDemoTexts {
    DemoSettings settings;
    QString tab;
    QString appearance;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct; failures
// then name the look instead of dumping its bytes.
void PrintTo(const ProfileDemoTexts& texts, std::ostream* out)
{
    *out << lookName(texts.settings);
}

ProfileDemoTexts profileDemoTexts(AppLocale language, ThemeMode theme, AppDensity density)
{
    // Any language other than Russian gets the English words.
    const bool ru = language == AppLocale::ru;
    return {.settings = {.language = language, .theme = theme, .density = density},
            .tab = ru ? QStringLiteral("Профиль") : QStringLiteral("Profile"),
            .appearance = ru ? QStringLiteral("Оформление") : QStringLiteral("Appearance")};
}

// The settings page on screen whose heading reads `title`, or none.
SettingsDetailPage* shownPage(const QWidget& window, const QString& title)
{
    // The heading is looked for inside each candidate page, and a page that shows none does not
    // match.
    return findShown<SettingsDetailPage>(&window, [&](const SettingsDetailPage& page) {
        const auto* heading = findShown<SettingsPageHeading>(&page);
        return heading && heading->title()->text() == title;
    });
}

class DemoProfile : public ::testing::TestWithParam<ProfileDemoTexts> {};

TEST_P(DemoProfile, TheListOpensAPageBesideItThenOverItOnANarrowWindow)
{
    const ProfileDemoTexts& texts = GetParam();
    DemoApp app(texts.settings);
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    // Found by its label in the look's language, so a tab left untranslated would fail the wait
    // below.
    const auto tab = [&] { return findControl(&app.window(), QAccessible::Button, texts.tab); };
    ASSERT_TRUE(app.idle([&] { return tab() != nullptr; }));
    click(tab());
    const auto list = [&] { return findShown<ProfileRoot>(&app.window()); };
    const auto placeholder = [&] { return findShown<DetailPlaceholder>(&app.window()); };
    ASSERT_TRUE(app.idle([&] { return list() && placeholder(); })) << "no settings list beside its placeholder";
    app.shot(QStringLiteral("profile"));
    expectReadable(&app.window(), "profile");

    const auto door = [&] {
        return findShown<SettingsDoor>(&app.window(),
                                       [&](const SettingsDoor& door) { return door.title() == texts.appearance; });
    };
    ASSERT_TRUE(door());
    click(door());
    // On the wide window three things hold together: the list stays, the page shows beside it, and
    // the door is marked as selected.
    ASSERT_TRUE(app.idle([&] { return list() && shownPage(app.window(), texts.appearance) && door()->isSelected(); }))
        << "no page beside the list";
    // With the list still in view there is nothing to go back to, so no back button may show.
    EXPECT_FALSE(findShown<ScreenHeaderBackButton>(&app.window()));
    app.shot(QStringLiteral("profile-appearance"));
    expectReadable(&app.window(), "appearance");

    // Selected again, the tab takes its space back to the list alone.
    click(tab());
    // Closing the page here also prepares the narrow part, which must start from the list with no
    // page over it.
    ASSERT_TRUE(app.idle([&] { return list() && placeholder() && !shownPage(app.window(), texts.appearance); }));
    app.shot(QStringLiteral("profile-reselected"));

    ASSERT_TRUE(app.resize(QSize(560, 800)));
    // The narrow window has room for one pane, so the placeholder goes and the list remains.
    ASSERT_TRUE(app.idle([&] { return list() && !placeholder(); }));
    click(door());
    const auto back = [&] { return findShown<ScreenHeaderBackButton>(&app.window()); };
    // Unlike on the wide window, the list must now be gone, and the back button is the way to it.
    ASSERT_TRUE(app.idle([&] { return !list() && shownPage(app.window(), texts.appearance) && back(); }))
        << "no page over the list";
    app.shot(QStringLiteral("profile-appearance"));
    click(back());
    ASSERT_TRUE(app.idle([&] { return list() && !shownPage(app.window(), texts.appearance); }));
    app.shot(QStringLiteral("profile-back"));
    // Moving through the settings must not have sent the user out to any link.
    EXPECT_TRUE(app.urls().opened().isEmpty());
}

// Three chosen looks rather than every combination; between them they cover both languages, both
// themes and both densities used here.
INSTANTIATE_TEST_SUITE_P(Looks, DemoProfile,
                         ::testing::Values(profileDemoTexts(AppLocale::en, ThemeMode::light, AppDensity::comfortable),
                                           profileDemoTexts(AppLocale::ru, ThemeMode::dark, AppDensity::comfortable),
                                           profileDemoTexts(AppLocale::en, ThemeMode::dark, AppDensity::compact)),
                         [](const ::testing::TestParamInfo<ProfileDemoTexts>& info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name and needs each name to be unique, hence the underscores
                             // between the three parts.
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme) + QLatin1Char('_') +
                                     toName(info.param.settings.density))
                                 .toStdString();
                         });

} // namespace
} // namespace qb::demo
