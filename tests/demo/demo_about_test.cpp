// The About page in the running application: the contact door, the licences and one licence's text, the
// debug group knocked open, each of its menus, a lab, the contract export, and another mock scenario
// that rebuilds the application on its world.
#include "core/app/config/app_build.h"
#include "core/data/models/enum_names.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/tappable_area.h"
#include "demo/demo_app.h"
#include "desktop_kit/kit_menu_view.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/mail_screen.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/about/about_content.h"
#include "features/profile/screens/about/debug_group.h"
#include "features/profile/screens/about/license_text_content.h"
#include "features/profile/screens/about/licenses_content.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_door.h"
#include "features/shell/screens/shell_screen.h"
#include "toolkit/scroll/scroll_metrics.h"
#include "toolkit/scroll/scroll_view.h"

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// Pairs the settings the application starts with and the language its labels are then expected in,
// which the tests use to find controls by their visible text.
struct AboutLook {
    DemoSettings settings;
    Language language;
};

// GoogleTest finds this through the namespace of AboutLook, so it must stay beside the type.
// Failures then print the look's name instead of raw bytes.
void PrintTo(const AboutLook& look, std::ostream* out)
{
    *out << lookName(look.settings);
}

// Any locale other than Russian is expected to show English labels.
AboutLook aboutLook(AppLocale locale, ThemeMode theme, bool debugUnlocked)
{
    return {.settings = {.language = locale,
                         .theme = theme,
                         .density = AppDensity::comfortable,
                         .debugUnlocked = debugUnlocked},
            .language = locale == AppLocale::ru ? Language::ru : Language::en};
}

// Widgets are looked up again on each call and not stored, because pages open and close and one
// test rebuilds the whole application. debug() is null whenever no About page is showing, so it
// can be used only while that page is up.
class DemoAboutBase : public ::testing::TestWithParam<AboutLook> {
protected:
    QWidget& window() const { return app->window(); }
    AboutContent* about() const { return findShown<AboutContent>(&window()); }
    DebugGroup* debug() const { return about() ? about()->debug() : nullptr; }

    // From the profile tab's About door.
    void openAbout()
    {
        // The ASSERT macros return without a value, so this helper has to stay void.
        ASSERT_TRUE(app->start(QSize(1280, 800)));
        const QString tab = language == Language::ru ? QStringLiteral("Профиль") : QStringLiteral("Profile");
        // A lambda and not a pointer, so each check of the wait searches again until the tab
        // button exists.
        const auto tabButton = [&] { return findControl(&window(), QAccessible::Button, tab); };
        ASSERT_TRUE(app->idle([&] { return tabButton() != nullptr; }));
        click(tabButton());
        ASSERT_TRUE(app->idle([&] { return findShown<ProfileRoot>(&window()) != nullptr; }));
        click(findShown<ProfileRoot>(&window())->door(Routes::profileAbout));
        ASSERT_TRUE(app->idle([&] { return about() != nullptr; })) << "no About page";
    }

    Language language = GetParam().language;
    // Constructed with the look's settings but not started. That happens in openAbout, which each
    // test calls first.
    std::unique_ptr<DemoApp> app = std::make_unique<DemoApp>(GetParam().settings);
};

// Adds nothing to the base. Two separate fixture types let each test be instantiated with its own
// debugUnlocked value.
class DemoAbout : public DemoAboutBase {};

// Runs with the debug group locked, so the group must be hidden on arrival and appear only after
// the long presses.
TEST_P(DemoAbout, TheContactTheLicencesAndTheDebugGroupKnockedOpen)
{
    openAbout();
    EXPECT_FALSE(debug()->shown());
    app->shot(QStringLiteral("about"));

    click(about()->contact());
    ASSERT_TRUE(app->idle([&] { return !app->urls().opened().isEmpty(); })) << "the mail link never left";
    EXPECT_EQ(app->urls().opened().first(), QUrl(QStringLiteral("mailto:help@quillbay.example")));

    // Two long presses, as assistive technology gives them.
    QAccessibleInterface* version = QAccessible::queryAccessibleInterface(about()->version());
    ASSERT_TRUE(version && version->actionInterface());
    version->actionInterface()->doAction(ProfileTexts::longPressAction());
    version->actionInterface()->doAction(ProfileTexts::longPressAction());
    // Being shown is not enough. The height must also reach the size hint, so the picture has the
    // group fully unfolded.
    ASSERT_TRUE(app->idle([&] { return debug()->shown() && debug()->height() == debug()->sizeHint().height(); }));
    app->shot(QStringLiteral("about-debug"));

    click(about()->licenses());
    // Searched afresh each time, because the list is left for a licence's text and returned to
    // later.
    const auto list = [&] { return findShown<LicensesContent>(&window()); };
    // Waits for the rows as well as the page, since the code below takes the first row.
    ASSERT_TRUE(app->idle([&] { return list() && !list()->rows().isEmpty(); })) << "no licences";
    app->shot(QStringLiteral("licenses"));
    // Everything the app ships, down to the end of the list.
    const auto row = [&](const QString& package) -> LicenseRow* {
        for (LicenseRow* each : list()->rows()) {
            if (each->group().packageName == package)
                return each;
        }
        return nullptr;
    };
    ASSERT_NE(row(QStringLiteral("Qt Core")), nullptr);
    EXPECT_GE(list()->rows().size(), 16);
    // Climbs from the first row through its parents to the nearest ScrollView, or gives null if
    // there is none. The list must have at least one row.
    const auto scroll = [&] {
        ScrollView* found = nullptr;
        for (QWidget* up = list()->rows().first()->parentWidget(); up && !found; up = up->parentWidget())
            found = qobject_cast<ScrollView*>(up);
        return found;
    };
    ASSERT_NE(scroll(), nullptr);
    scroll()->jumpTo(scroll()->metrics().maxScrollExtent);
    // The position can leave zero only if the list is longer than its view, so this also fails for
    // a list that fits without scrolling.
    ASSERT_TRUE(app->idle([&] { return scroll()->pixels() > 0; }));
    app->shot(QStringLiteral("licenses-end"));

    // A package's text: its row scrolled into view and pressed.
    const auto text = [&] { return findShown<LicenseTextContent>(&window()); };
    // Turns the row's top into a scroll offset by mapping it to the scrolled content, then waits
    // until the row's full height is visible before clicking it. It gives false if the row never
    // comes fully into view or no text page opens. row() is null for a package not in the list, so
    // callers must name one that is there.
    const auto openText = [&](const QString& package) {
        LicenseRow* pressed = row(package);
        scroll()->jumpTo(pressed->mapTo(scroll()->content(), QPoint()).y());
        if (!app->idle([&] { return pressed->visibleRegion().boundingRect().height() == pressed->height(); }))
            return false;
        click(pressed->area());
        return app->idle([&] { return text() != nullptr; });
    };
    ASSERT_TRUE(openText(QStringLiteral("Qt Core"))) << "no licence text";
    app->shot(QStringLiteral("license-text"));
    // Reached by Tab, the text rings the part of the page nothing covers, inside the window.
    ASSERT_TRUE(app->tabTo(text()));
    app->shot(QStringLiteral("license-text-focus"));
    // End at the first press shows the end of the whole text, though most of it was never laid out.
    text()->setFocus(Qt::TabFocusReason);
    // Sent to the window and not to the text, so the key takes Qt's usual route to whichever
    // widget has focus. This is why focus is set just before.
    QTest::keyClick(window().windowHandle(), Qt::Key_End);
    // Rows are built only when needed, so a widget for the key "end" shows that the last part has
    // been laid out. The position is compared with the maximum only after that.
    ASSERT_TRUE(app->idle([&] { return text()->rows()->widgetFor(QStringLiteral("end")) != nullptr; }));
    EXPECT_EQ(text()->pixels(), text()->metrics().maxScrollExtent);
    app->shot(QStringLiteral("license-text-end"));
    // Far down Qt's text, FreeType's licence: a centred title and indented items.
    const qsizetype freeType = std::find_if(text()->blocks().cbegin(), text()->blocks().cend(),
                                            [](const LicenseBlock& block) {
                                                return block.text.startsWith(QStringLiteral("The FreeType Project"));
                                            }) -
                               text()->blocks().cbegin();
    // When no block matches, find_if gives the end and the index equals the size. This check stops
    // the test before that index is used below.
    ASSERT_LT(freeType, text()->blocks().size());
    // Scrolls by the block's key and not by an offset, since the rows on the way there may not
    // have been laid out yet. The wait then looks for the widget of that same key.
    text()->rows()->scrollToKey(text()->blocks()[freeType].key);
    ASSERT_TRUE(app->idle([&] { return text()->rows()->widgetFor(text()->blocks()[freeType].key) != nullptr; }));
    app->shot(QStringLiteral("license-text-centred"));

    // Back in the list, a font's licence: its headings stand apart from the text under them.
    click(findShown<ScreenHeaderBackButton>(&window()));
    // Both halves matter: the text page must be gone and the list found again before openText
    // looks for its next row.
    ASSERT_TRUE(app->idle([&] { return text() == nullptr && list() != nullptr; }));
    ASSERT_TRUE(openText(QStringLiteral("Source Code Pro"))) << "no font licence";
    app->shot(QStringLiteral("license-text-font"));
}

// Runs with the debug group already unlocked, so no long presses are needed.
class DemoAboutDebug : public DemoAboutBase {};

TEST_P(DemoAboutDebug, EachMenuALabTheExportAndANewcomersWorld)
{
    openAbout();
    ASSERT_TRUE(debug()->shown());
    const QList<std::pair<DebugSelectTile*, QString>> menus = {{debug()->environment(), "about-menu-environment"},
                                                               {debug()->scenario(), "about-menu-scenario"},
                                                               {debug()->pillLift(), "about-menu-pill-lift"}};
    for (const auto& [tile, name] : menus) {
        click(tile);
        // The tile opens its menu on the first click, and the view must exist before the picture
        // is taken.
        ASSERT_TRUE(app->idle([&] { return tile->menu() && tile->menu()->view(); })) << name.toStdString();
        app->shot(name);
        click(tile);
        // The second click closes the menu. Waiting for that means the next tile is pressed with
        // no menu open.
        ASSERT_TRUE(app->idle([&] { return !tile->menuController()->isOpen(); }));
    }

    click(debug()->contractExport());
    ASSERT_TRUE(app->idle([&] { return !app->shares().files().isEmpty(); })) << "the export was not shared";
    EXPECT_EQ(app->shares().files().first().fileName, "lark_moor_mock_api_contract.md");

    click(debug()->vibeLab());
    // With the lab on top, about() finds nothing and debug() is null, so the test must go back
    // before it touches the group again.
    ASSERT_TRUE(app->idle([&] { return !about(); })) << "the lab did not open over the page";
    app->shot(QStringLiteral("about-vibe-lab"));
    const QString back = language == Language::ru ? QStringLiteral("Назад") : QStringLiteral("Back");
    click(findControl(&window(), QAccessible::Button, back));
    ASSERT_TRUE(app->idle([&] { return about() != nullptr; })) << "not back on the About page";

    // Another scenario rebuilds the application; the mail tab then reads the newcomer's empty book.
    click(debug()->scenario());
    ASSERT_TRUE(app->idle([&] { return debug()->scenario()->menu() && debug()->scenario()->menu()->view(); }));
    // QPointer turns null when the shell is destroyed. That lets the wait below tell a rebuilt
    // application from the old one still on screen, as it asks for the old shell to be gone and a
    // new one to be shown with its mail tab.
    const QPointer<ShellScreen> before = findShown<ShellScreen>(&window());
    click(findControl(&window(), QAccessible::MenuItem, QStringLiteral("newcomer")));
    const QString mail = language == Language::ru ? QStringLiteral("Почта") : QStringLiteral("Mail");
    const auto mailTab = [&] { return findControl(&window(), QAccessible::Button, mail); };
    ASSERT_TRUE(app->idle([&] { return !before && findShown<ShellScreen>(&window()) && mailTab(); }))
        << "the application was not rebuilt";
    click(mailTab());
    ASSERT_TRUE(app->idle([&] {
        const ShellScreen* shell = findShown<ShellScreen>(&window());
        // An empty friends list counts only together with the success state, so a book that has
        // not finished loading does not pass.
        return shell && findShown<MailScreen>(shell) && MailScope::stateOf(shell).stateType == StateType::success &&
               MailScope::stateOf(shell).friends.isEmpty();
    })) << "no empty book";
    app->shot(QStringLiteral("about-newcomer-mail"));
}

// Two looks, English in light and Russian in dark, cover both languages and both themes without
// running all four combinations.
const auto kAboutLooks = [](bool unlocked) {
    return ::testing::Values(aboutLook(AppLocale::en, ThemeMode::light, unlocked),
                             aboutLook(AppLocale::ru, ThemeMode::dark, unlocked));
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique within a suite. Joining language and theme is enough, as the two looks differ in both.
std::string aboutLookName(const ::testing::TestParamInfo<AboutLook>& info)
{
    return (toName(info.param.settings.language) + QLatin1Char('_') + toName(info.param.settings.theme)).toStdString();
}

// The flag has to match what each test expects on arrival: false where the debug group must start
// hidden, true where it must already be shown.
INSTANTIATE_TEST_SUITE_P(Looks, DemoAbout, kAboutLooks(false), aboutLookName);
INSTANTIATE_TEST_SUITE_P(Looks, DemoAboutDebug, kAboutLooks(true), aboutLookName);

} // namespace
} // namespace qb::demo
