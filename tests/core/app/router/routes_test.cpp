/*
 * Checks how a route value becomes a page: its name and text form, the key and flags the page
 * carries, the typed route stored inside it, and the title a settings page shows. The tests build
 * pages through Routes::page and read the result back through key(), route() or settingsTitleOf.
 * Generated keys come from one counter shared by the whole process, so the key test sets that
 * counter before it relies on a number.
 */
#include "core/app/l10n/app_localizations_en.h"
#include "core/app/l10n/app_localizations_ru.h"
#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "toolkit/navigation/page_key.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

// The cast throws std::bad_any_cast when the page holds a route of another type, so a wrong page
// fails the test at once. The result is a reference into the page, usable only while the page
// lives.
const ShellRoute& shellOf(const PagePtr& page)
{
    return std::any_cast<const ShellRoute&>(page->route());
}

TEST(Routes, NamesAndTextForms)
{
    // toString() adds the "Routes." prefix and name() does not; fromName() takes only the bare
    // form, so text from toString() cannot be fed back to it.
    EXPECT_EQ(Routes(Routes::shell).toString(), "Routes.shell");
    EXPECT_EQ(Routes(Routes::profileAvatarCrop).name(), "profileAvatarCrop");
    // Casting the index works because the enum values run from 0 to kCount - 1 without gaps. A new
    // route is covered as soon as kCount includes it.
    for (int i = 0; i < Routes::kCount; ++i)
        EXPECT_EQ(Routes::fromName(Routes(Routes::Value(i)).name()), Routes(Routes::Value(i)));
    EXPECT_EQ(Routes::fromName("Routes.shell"), std::nullopt);
}

TEST(Routes, ShellReadsOnlyAnIntegerTabAndARouteOrPage)
{
    // Without arguments the key is the plain name, the tab is 0 and there is no inner page.
    const PagePtr plain = Routes(Routes::shell).page();
    EXPECT_EQ(plain->name(), "shell");
    EXPECT_EQ(plain->key(), "shell");
    EXPECT_EQ(shellOf(plain).tab, 0);
    EXPECT_FALSE(shellOf(plain).page);
    EXPECT_TRUE(plain->maintainState());
    EXPECT_FALSE(plain->fullscreenDialog());
    EXPECT_TRUE(plain->canPop());

    // Arguments of the wrong type are ignored here, not rejected: the text "2" is not parsed as
    // tab 2, and the text "profileAbout" is not looked up as a route.
    const PagePtr texts =
        Routes(Routes::shell)
            .page(
                {.arguments = PageArguments{{"tab", QString("2")}, {"page", QString("profileAbout")}}, .key = "shell"});
    EXPECT_EQ(shellOf(texts).tab, 0);
    EXPECT_FALSE(shellOf(texts).page);

    // A route given as "page" is built into a page of its own, with its own name as key, not the
    // "shell" key of the page around it.
    const PagePtr about =
        Routes(Routes::shell)
            .page({.arguments = PageArguments{{"tab", 2}, {"page", Routes(Routes::profileAbout)}}, .key = "shell"});
    EXPECT_EQ(shellOf(about).tab, 2);
    ASSERT_TRUE(shellOf(about).page);
    EXPECT_EQ(shellOf(about).page->name(), "profileAbout");
    EXPECT_EQ(shellOf(about).page->key(), "profileAbout");

    // A page that is already built is passed through as the same object, so the comparison is
    // between pointers.
    const PagePtr ready = Routes(Routes::vibeLab).page();
    EXPECT_EQ(shellOf(Routes(Routes::shell).page({.arguments = PageArguments{{"page", ready}}})).page, ready);
}

// A page made with arguments but no key gets its name, a # and five hex digits, so two pages of
// one route can be told apart.
TEST(Routes, KeysWithArgumentsComeFromTheCounterAndSkipLiveOnes)
{
    const QImage photo(4, 4, QImage::Format_RGB32);
    const auto crop = [&] {
        return Routes(Routes::profileAvatarCrop).page({.arguments = PageArguments{{"image", photo}}});
    };
    // Away from 0, which the wrap below expects to find free, whatever ran before in this process.
    PageKey::setNext(0x100);
    // Both pages must stay held to the end of the test, because the counter skips only numbers
    // whose pages are still alive.
    const PagePtr first = crop();
    const PagePtr second = crop();
    const QRegularExpression form("^profileAvatarCrop#[0-9a-f]{5}$");
    EXPECT_TRUE(form.match(first->key()).hasMatch()) << first->key().toStdString();
    EXPECT_NE(first->key(), second->key());
    EXPECT_TRUE(first->fullscreenDialog());

    // Forced round the wrap: the number the first page still holds is skipped.
    const quint32 held = first->key().section('#', 1).toUInt(nullptr, 16);
    // The counter is put back on a number in use. If the first page has 00100 and the second
    // 00101, the third has to pass over both.
    PageKey::setNext(held);
    const PagePtr third = crop();
    EXPECT_NE(third->key(), first->key());
    EXPECT_NE(third->key(), second->key());
    // The last number of the range is fffff, and the one after it wraps to 00000. Each of these
    // two pages is a temporary that is dropped at the end of its statement.
    PageKey::setNext(PageKey::kRange - 1);
    EXPECT_EQ(crop()->key(), "profileAvatarCrop#fffff");
    EXPECT_EQ(crop()->key(), "profileAvatarCrop#00000");

    // Asking to retain state is not an argument, so the key stays the plain name.
    EXPECT_EQ(Routes(Routes::profileAbout).page({.retainState = true})->key(), "profileAbout");
}

TEST(Routes, RequiredArgumentsMissingOrMistypedMakeNoPage)
{
    EXPECT_THROW((void)Routes(Routes::mailConversation).page(), std::invalid_argument);
    // Text is not accepted in place of a Correspondent, even though the argument name is right.
    EXPECT_THROW(
        (void)Routes(Routes::mailConversation).page({.arguments = PageArguments{{"correspondent", QString("ann")}}}),
        std::invalid_argument);
    EXPECT_THROW((void)Routes(Routes::profileLicense).page({.arguments = PageArguments{}}), std::invalid_argument);
    // A single licence entry has the wrong type for this route, which takes an OssLicenseGroup as
    // in the titles test below.
    const LicenseEntry oneLicence{.packages = {"qtbase"}, .paragraphs = {{.text = "LGPL"}}};
    EXPECT_THROW((void)Routes(Routes::profileLicense).page({.arguments = PageArguments{{"license", oneLicence}}}),
                 std::invalid_argument);
    // A key alone does not make up for the missing image.
    EXPECT_THROW((void)Routes(Routes::profileAvatarCrop).page({.key = "crop"}), std::invalid_argument);

    Correspondent ann;
    ann.id = "c1";
    ann.username = "ann";
    const auto open = [&] {
        return Routes(Routes::mailConversation)
            .page({.arguments = PageArguments{{"correspondent", ann}},
                   .key = "conversation-" + ann.id,
                   .retainState = true});
    };
    // A key given by the caller is used as it stands, without a counter number. Opening the same
    // conversation twice therefore gives two page objects with one key, "conversation-c1".
    const PagePtr once = open(), twice = open();
    EXPECT_NE(once, twice);
    EXPECT_EQ(once->key(), "conversation-c1");
    EXPECT_EQ(once->key(), twice->key());
    EXPECT_EQ(std::any_cast<const ConversationRoute&>(once->route()).correspondent.id, "c1");
}

TEST(Routes, SettingsTitlesFollowTheTextsInForce)
{
    const AppLocalizationsEn en;
    const AppLocalizationsRu ru;
    struct Row {
        Routes route;
        const char* english;
        const char* russian;
        bool alwaysBack;
    };
    const Row rows[] = {
        {Routes::profileEditProfile, "Account", "Аккаунт", false},
        {Routes::profilePlatformPicker, "Music app", "Музыкальное приложение", false},
        {Routes::profileLibraryArchive, "Archiving", "Убирать в архив", false},
        {Routes::profileLicenses, "Open source licenses", "Лицензии open source", true},
        {Routes::statesLab, "States lab", "States lab", true},
        {Routes::profileAbout, "About", "О приложении", false},
    };
    for (const Row& row : rows) {
        // The page is a temporary and the title is read on later lines, so the title must not
        // depend on this page object staying alive.
        const auto title = Routes::settingsTitleOf(*row.route.page());
        ASSERT_TRUE(title) << row.route.toString().toStdString();
        EXPECT_EQ(title->title(en), QString::fromUtf8(row.english));
        EXPECT_EQ(title->title(ru), QString::fromUtf8(row.russian));
        EXPECT_EQ(title->alwaysBack, row.alwaysBack);
    }
    // A page that is not a settings page gives no title at all, not an empty one.
    EXPECT_FALSE(Routes::settingsTitleOf(*Routes(Routes::shell).page()));

    // A licence page is titled by its package, whatever packages its licences cover.
    const OssLicenseGroup qtSvg{.packageName = "qtsvg",
                                .entries = {{.packages = {"qtbase", "qtsvg"}, .paragraphs = {{.text = "LGPL"}}}}};
    const auto licence =
        Routes::settingsTitleOf(*Routes(Routes::profileLicense).page({.arguments = PageArguments{{"license", qtSvg}}}));
    // The Russian texts give the same title, since a package name is not translated.
    ASSERT_TRUE(licence);
    EXPECT_EQ(licence->title(ru), "qtsvg");
    EXPECT_TRUE(licence->alwaysBack);
}

} // namespace
} // namespace qb
