// The Last.fm and blocked people pages as a user meets them: linking Last.fm through the browser,
// checking and unlinking it, an account already linked, and unblocking a friend who then is back in the
// mail book; beside the settings list and, narrow, over it.
#include "core/data/models/language.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/state_phase_view.h"
#include "demo/demo_app.h"
#include "demo/demo_readable.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/toast_view.h"
#include "features/mail/mail_texts.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/correspondent_row.h"
#include "features/mail/screens/mail_screen_ui.h"
#include "features/mail/screens/mail_search_field.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/blocked/blocked_content.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/lastfm/lastfm_content.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/settings_question.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

using Phase = LastfmContent::Phase;

// Three tests share one way in: openPage builds the application for a mock scenario, clicks
// through the profile tab to a settings page and leaves the test to wait for that page. It has to
// run before the other helpers, which read app. The scenario sets the starting state: lived begins
// with Last.fm unlinked and one friend blocked, quiet with an account already linked. From there
// the tests click, resize the window and wait on the page's phase or content.
struct PagesLook {
    DemoSettings settings;
    Language language;
    QString profileTab;
    QString mailTab;
    QString blockedTitle;
};

void PrintTo(const PagesLook& look, std::ostream* out)
{
    *out << lookName(look.settings);
}

// Derives both language values from one locale, so the application's language and the expected
// texts can't disagree. The scenario is left out, as openPage fills it in.
PagesLook pagesLook(AppLocale language, ThemeMode theme)
{
    const bool ru = language == AppLocale::ru;
    return {.settings = {.language = language, .theme = theme, .density = AppDensity::comfortable},
            .language = ru ? Language::ru : Language::en,
            .profileTab = ru ? QStringLiteral("Профиль") : QStringLiteral("Profile"),
            .mailTab = ru ? QStringLiteral("Почта") : QStringLiteral("Mail"),
            .blockedTitle = ru ? QStringLiteral("Заблокированные") : QStringLiteral("Blocked")};
}

class DemoLastfmAndBlocked : public ::testing::TestWithParam<PagesLook> {
protected:
    QWidget* button(const QString& name) const { return findControl(&app->window(), QAccessible::Button, name); }
    LastfmContent* lastfm() const { return findShown<LastfmContent>(&app->window()); }
    BlockedContent* blocked() const { return findShown<BlockedContent>(&app->window()); }
    // False while the page is not showing, so a wait can poll it from the start. The phase alone
    // could match while the old content is still fading out, so outgoing() has to be empty too;
    // otherwise a click or a shot could catch both contents at once.
    bool lastfmIn(Phase phase) const
    {
        return lastfm() && lastfm()->phase() == phase && lastfm()->crossfade().outgoing().isEmpty();
    }

    // Starts the application in the scenario and opens the settings page behind the door of `title`.
    void openPage(MockScenario scenario, const QString& title)
    {
        DemoSettings settings = GetParam().settings;
        settings.scenario = scenario;
        // Built here and not with the fixture, because the scenario is each test's choice and has
        // to be in the settings beforehand.
        app = std::make_unique<DemoApp>(settings);
        ASSERT_TRUE(app->start(QSize(1280, 800)));
        ASSERT_TRUE(app->idle([&] { return button(GetParam().profileTab) != nullptr; }));
        click(button(GetParam().profileTab));
        const auto door = [&] {
            return findShown<SettingsDoor>(&app->window(),
                                           [&](const SettingsDoor& door) { return door.title() == title; });
        };
        ASSERT_TRUE(app->idle([&] { return door() != nullptr; }));
        click(door());
    }

    Language language = GetParam().language;
    std::unique_ptr<DemoApp> app;
};

TEST_P(DemoLastfmAndBlocked, LastfmLinksThroughTheBrowserAndUnlinks)
{
    // The title is the same in both languages, so it needs no field in PagesLook.
    openPage(MockScenario::lived, QStringLiteral("Last.fm"));
    ASSERT_TRUE(app->idle([&] { return lastfmIn(Phase::invitation); })) << "no invitation";
    app->shot(QStringLiteral("lastfm-invitation"));

    click(button(ProfileTexts::lastfmConnect(language)));
    ASSERT_TRUE(app->idle([&] { return lastfmIn(Phase::awaiting); })) << "not awaiting the browser";
    // Fatal, unlike the next check, because first() must not be called on an empty list. Exactly 1
    // also rules out a browser opened twice for one click.
    ASSERT_EQ(app->urls().opened().size(), 1);
    EXPECT_EQ(app->urls().opened().first().scheme(), "https");
    app->shot(QStringLiteral("lastfm-awaiting"));

    // Access is not granted yet at the first check: a toast says so, and stays until shot.
    {
        const auto toastHeld = app->holdWaits(KitToast::standardDuration);
        click(button(ProfileTexts::lastfmCheck(language)));
        // The phase was awaiting before the click as well, so it alone would be true at once; the
        // toast is what shows that the check was answered.
        ASSERT_TRUE(app->settle([&] { return lastfmIn(Phase::awaiting) && findShown<ToastView>(&app->window()); }));
        app->shot(QStringLiteral("lastfm-pending"));
    }
    // The hold ended with the block above. The order counts: the test expects the first check to
    // leave the link pending and the second to complete it.
    click(button(ProfileTexts::lastfmCheck(language)));
    ASSERT_TRUE(app->idle([&] { return lastfmIn(Phase::connected); })) << "not connected";
    app->shot(QStringLiteral("lastfm-connected"));

    // The row only asks; the link stands until the question's primary button is clicked.
    click(lastfm()->disconnectTile()->row());
    ASSERT_TRUE(app->settle([&] { return lastfm()->disconnectTile()->asking(); }));
    app->shot(QStringLiteral("lastfm-disconnect"));
    click(lastfm()->disconnectTile()->question()->primaryButton());
    ASSERT_TRUE(app->idle([&] { return lastfmIn(Phase::invitation); })) << "still connected";

    ASSERT_TRUE(app->resize(QSize(560, 800)));
    ASSERT_TRUE(app->idle([&] { return lastfmIn(Phase::invitation); }));
    app->shot(QStringLiteral("lastfm-invitation"));
}

TEST_P(DemoLastfmAndBlocked, LastfmShowsTheLinkedAccount)
{
    openPage(MockScenario::quiet, QStringLiteral("Last.fm"));
    ASSERT_TRUE(app->idle([&] { return lastfmIn(Phase::connected); })) << "no linked account";
    app->shot(QStringLiteral("lastfm-connected"));
    ASSERT_TRUE(app->resize(QSize(560, 800)));
    ASSERT_TRUE(app->idle([&] { return lastfmIn(Phase::connected); }));
    app->shot(QStringLiteral("lastfm-connected"));
}

TEST_P(DemoLastfmAndBlocked, UnblockingBringsTheFriendBackToTheMailBook)
{
    openPage(MockScenario::lived, GetParam().blockedTitle);
    // The page is tested first because the rest is read through it. Exactly one entry makes
    // first() below valid, and lets the later wait for the empty phase stand for this friend
    // having gone: 1 - 1 = 0.
    ASSERT_TRUE(app->idle([&] { return blocked() && blocked()->list() && blocked()->blocks()->size() == 1; }))
        << "no blocked friend";
    // A copy and not a reference: the entry leaves the list when the friend is unblocked, while
    // the name and id are needed until the end of the test.
    const BlockedUser friend7 = blocked()->blocks()->first();
    app->shot(QStringLiteral("blocked"));
    expectReadable(&app->window(), "blocked");
    ASSERT_TRUE(app->resize(QSize(560, 800)));
    ASSERT_TRUE(app->idle([&] { return blocked() && blocked()->list(); }));
    app->shot(QStringLiteral("blocked"));
    ASSERT_TRUE(app->resize(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] { return blocked() && blocked()->list() && button(GetParam().mailTab); }));

    click(button(ProfileTexts::unblockPerson(friend7.name, language)));
    ASSERT_TRUE(app->idle([&] { return blocked() && blocked()->filling().phase() == StatePhase::empty; }))
        << "the friend is still listed";
    app->shot(QStringLiteral("blocked-empty"));

    // The mail tab's visit reads the book afresh.
    click(button(GetParam().mailTab));
    // Reads the mail state behind the screen, not its rows, so the friend counts even when the row
    // is out of sight; the search further down then checks the row. False while mail is not
    // showing yet, which lets idle keep polling.
    const auto inBook = [&] {
        const MailScreenUI* book = findShown<MailScreenUI>(&app->window());
        if (!book)
            return false;
        const QList<Correspondent>& friends = MailScope::stateOf(book).friends;
        return std::any_of(friends.begin(), friends.end(),
                           [&](const Correspondent& entry) { return entry.id == friend7.id; });
    };
    ASSERT_TRUE(app->idle(inBook)) << "the friend is not back in the mail book";
    // Found by name, the row is on screen.
    click(button(MailTexts::search(language)));
    const auto field = [&] { return findShown<MailSearchField>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return field() != nullptr; }));
    // The Invite piece faded away behind the open search is no control any more.
    EXPECT_FALSE(button(MailTexts::invite(language)));
    QTest::keyClicks(field()->field().editorWidget(), friend7.name);
    ASSERT_TRUE(app->idle([&] {
        return findShown<CorrespondentRow>(
            &app->window(), [&](const CorrespondentRow& row) { return row.correspondent().id == friend7.id; });
    })) << "no row for the friend";
    app->shot(QStringLiteral("blocked-mail"));
}

// Two looks for three tests make six runs, each with its own application.
INSTANTIATE_TEST_SUITE_P(Looks, DemoLastfmAndBlocked,
                         ::testing::Values(pagesLook(AppLocale::en, ThemeMode::light),
                                           pagesLook(AppLocale::ru, ThemeMode::dark)),
                         [](const ::testing::TestParamInfo<PagesLook>& info) {
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme))
                                 .toStdString();
                         });

} // namespace
} // namespace qb::demo
