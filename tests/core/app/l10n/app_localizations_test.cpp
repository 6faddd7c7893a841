/*
 * Checks the English and Russian texts of the app: the plural form a count selects, the wording
 * chosen by kind, the language picked from a locale or a list of preferences, and the set that
 * widgets read. Both sets come from lookupAppLocalizations and are compared by address in places,
 * so a lookup has to return the same object for a language each time. Widgets get theirs through a
 * scope, which announces a change only when the set really differs.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

// Hands out the reference from the lookup without a copy, which is what allows the tests below to
// compare addresses.
const AppLocalizations& en()
{
    return lookupAppLocalizations(QLocale(QLocale::English));
}

const AppLocalizations& ru()
{
    return lookupAppLocalizations(QLocale(QLocale::Russian));
}

using Message = QString (AppLocalizations::*)(int) const;

// The message is a pointer to a member function, so one loop can call every plural message on
// either set. Such a pointer has no readable form, hence the name beside it for the failure
// output.
struct PluralCase {
    Message message;
    const char* name;
    int count;
    const char* en;
    const char* ru;
};

// Russian picks its form by the last digit and the last two digits of the count. 1, 21 and 31 take
// the first form, 2 to 4 and 22 the second, and 0, 5, 11, 12 and 14 the third. 104 ends in 04 and
// takes the second form, unlike 14. English only sets 1 apart.
TEST(AppLocalizations, PluralMessagesInBothLanguages)
{
    // Two messages leave the usual pattern: mailEventWaiting reads the same for every count here,
    // and inviteLinkUsageUnlimited has a Russian phrase of its own for 0, without the number.
    const PluralCase cases[] = {
        {&AppLocalizations::mailEventWaiting, "mailEventWaiting", 0, "0 unanswered", "0 без ответа"},
        {&AppLocalizations::mailEventWaiting, "mailEventWaiting", 1, "1 unanswered", "1 без ответа"},
        {&AppLocalizations::mailEventWaiting, "mailEventWaiting", 3, "3 unanswered", "3 без ответа"},

        {&AppLocalizations::profileLicensesCount, "profileLicensesCount", 0, "0 licenses", "0 лицензий"},
        {&AppLocalizations::profileLicensesCount, "profileLicensesCount", 1, "1 license", "1 лицензия"},
        {&AppLocalizations::profileLicensesCount, "profileLicensesCount", 2, "2 licenses", "2 лицензии"},
        {&AppLocalizations::profileLicensesCount, "profileLicensesCount", 5, "5 licenses", "5 лицензий"},
        {&AppLocalizations::profileLicensesCount, "profileLicensesCount", 21, "21 licenses", "21 лицензия"},

        {&AppLocalizations::inviteLinkUsageUnlimited, "inviteLinkUsageUnlimited", 0, "0 uses, no limit",
         "Не использована, без лимита"},
        {&AppLocalizations::inviteLinkUsageUnlimited, "inviteLinkUsageUnlimited", 1, "1 use, no limit",
         "1 использование, без лимита"},
        {&AppLocalizations::inviteLinkUsageUnlimited, "inviteLinkUsageUnlimited", 3, "3 uses, no limit",
         "3 использования, без лимита"},
        {&AppLocalizations::inviteLinkUsageUnlimited, "inviteLinkUsageUnlimited", 5, "5 uses, no limit",
         "5 использований, без лимита"},
        {&AppLocalizations::inviteLinkUsageUnlimited, "inviteLinkUsageUnlimited", 21, "21 uses, no limit",
         "21 использование, без лимита"},

        {&AppLocalizations::libraryNewArrivals, "libraryNewArrivals", 0, "0 new tracks", "0 новых треков"},
        {&AppLocalizations::libraryNewArrivals, "libraryNewArrivals", 1, "1 new track", "1 новый трек"},
        {&AppLocalizations::libraryNewArrivals, "libraryNewArrivals", 4, "4 new tracks", "4 новых трека"},
        {&AppLocalizations::libraryNewArrivals, "libraryNewArrivals", 12, "12 new tracks", "12 новых треков"},
        {&AppLocalizations::libraryNewArrivals, "libraryNewArrivals", 31, "31 new tracks", "31 новый трек"},

        {&AppLocalizations::albumTrackCount, "albumTrackCount", 1, "1 track", "1 трек"},
        {&AppLocalizations::albumTrackCount, "albumTrackCount", 2, "2 tracks", "2 трека"},
        {&AppLocalizations::albumTrackCount, "albumTrackCount", 11, "11 tracks", "11 треков"},
        {&AppLocalizations::albumTrackCount, "albumTrackCount", 14, "14 tracks", "14 треков"},
        {&AppLocalizations::albumTrackCount, "albumTrackCount", 104, "104 tracks", "104 трека"},

        {&AppLocalizations::inviteLimitUses, "inviteLimitUses", 1, "1 person", "1 человек"},
        {&AppLocalizations::inviteLimitUses, "inviteLimitUses", 3, "3 people", "3 человека"},
        {&AppLocalizations::inviteLimitUses, "inviteLimitUses", 5, "5 people", "5 человек"},
        {&AppLocalizations::inviteLimitUses, "inviteLimitUses", 11, "11 people", "11 человек"},
        {&AppLocalizations::inviteLimitUses, "inviteLimitUses", 21, "21 people", "21 человек"},
        {&AppLocalizations::inviteLimitUses, "inviteLimitUses", 22, "22 people", "22 человека"},
    };
    for (const PluralCase& c : cases) {
        // The brackets around the member access are required, because a call binds tighter than
        // the .* operator.
        EXPECT_EQ((en().*c.message)(c.count), QString::fromUtf8(c.en)) << c.name << " " << c.count;
        EXPECT_EQ((ru().*c.message)(c.count), QString::fromUtf8(c.ru)) << c.name << " " << c.count;
    }
}

TEST(AppLocalizations, DuplicateWarningSelectsByKindAndTakesNamesAsTheyAre)
{
    // The name contains a placeholder on purpose. Filling the message with one arg() call after
    // another would put the stamp into the name and give "Ann Yesterday"; the name has to come out
    // unchanged.
    const QString name = QStringLiteral("Ann %1");
    const QString stamp = QStringLiteral("Yesterday");
    EXPECT_EQ(en().composerDuplicateOne(QStringLiteral("album"), name, stamp),
              QStringLiteral("This album already went out to Ann %1 - Yesterday"));
    EXPECT_EQ(en().composerDuplicateOne(QStringLiteral("track"), name, stamp),
              QStringLiteral("This track already went out to Ann %1 - Yesterday"));
    // The kind is compared exactly: "Album" with a capital is not "album" and gets the track
    // wording.
    EXPECT_EQ(en().composerDuplicateOne(QStringLiteral("Album"), name, stamp),
              QStringLiteral("This track already went out to Ann %1 - Yesterday"));
    EXPECT_EQ(ru().composerDuplicateOne(QStringLiteral("album"), name, stamp),
              QStringLiteral("Этот альбом уже уходил к Ann %1 - Yesterday"));
    EXPECT_EQ(ru().composerDuplicateOne(QStringLiteral("track"), name, stamp),
              QStringLiteral("Этот трек уже уходил к Ann %1 - Yesterday"));
}

TEST(AppLocalizations, LookupAndTheLanguageHandedToModels)
{
    EXPECT_EQ(en().localeName(), QStringLiteral("en"));
    EXPECT_EQ(en().language(), Language::en);
    EXPECT_EQ(ru().localeName(), QStringLiteral("ru"));
    EXPECT_EQ(ru().language(), Language::ru);
    // Only the language of a locale counts, so a region without texts of its own shares the set of
    // its language.
    EXPECT_EQ(&lookupAppLocalizations(QLocale(QStringLiteral("en_GB"))), &en());
    EXPECT_EQ(&lookupAppLocalizations(QLocale(QStringLiteral("ru_UA"))), &ru());

    EXPECT_FALSE(AppLocalizations::isSupported(QLocale(QStringLiteral("de"))));
    try {
        lookupAppLocalizations(QLocale(QStringLiteral("de")));
        ADD_FAILURE() << "German is not supported";
    } catch (const std::invalid_argument& error) {
        // The quotation mark after the code is left out of the expected start, because QLocale may
        // complete "de" with a country before the name reaches the message.
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .startsWith(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"de")))
            << error.what();
    }
}

// The list is walked in the user's order and the first supported language wins: in de-DE, en-GB,
// ru-RU the German entry is passed over and English is taken before Russian. If none matches, or
// the list is empty, the result is English. A language given as the first argument overrides the
// list.
TEST(AppLocalizations, TheSystemLanguagesAreMatchedInOrderElseEnglish)
{
    const struct {
        QStringList preferred;
        QLocale::Language expected;
    } cases[] = {
        {{"ru-RU", "en-US"}, QLocale::Russian},
        {{"de-DE", "en-GB", "ru-RU"}, QLocale::English},
        {{"fr-FR", "ru"}, QLocale::Russian},
        {{"fr-FR", "de"}, QLocale::English},
        {{}, QLocale::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLocalizations::resolve(std::nullopt, c.preferred).language(), c.expected)
            << c.preferred.join(',').toStdString();
    EXPECT_EQ(AppLocalizations::resolve(QLocale(QStringLiteral("ru")), {"en-US"}).language(), QLocale::Russian);
}

TEST(AppLocalizations, ViewsReadTheSetOfTheirScope)
{
    QWidget root;
    auto* child = new QWidget(&root);
    EXPECT_THROW(AppLocalizations::of(child), ScopeError);

    // The scope is added after the child exists and after a lookup has failed, and the child finds
    // it all the same, so a failed lookup is not remembered.
    auto* scope = new AppLocalizationsScope(&root, en());
    int changes = 0;
    QObject::connect(scope, &AppLocalizationsScope::localizationsChanged, [&changes] { ++changes; });
    EXPECT_EQ(&AppLocalizations::of(child), &en());
    // Setting the set already in force must not signal, which is why two calls count as one
    // change.
    scope->setLocalizations(en());
    scope->setLocalizations(ru());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(&AppLocalizations::of(child), &ru());
}

} // namespace
} // namespace qb
