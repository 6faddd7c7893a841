// The Last.fm page in the shell over the mock back end, driven through its widgets: its phases, the
// browser's part, the resume check and the toasts of each failure.
#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/lastfm/lastfm_content.h"
#include "features/profile/screens/settings_question.h"
#include "lastfm_paths.h"
#include "profile_pages_shell.h"

#include "support/flush_deletes.h"
#include "support/http/problem_answer.h"
#include "support/scoped_time_zone.h"
#include <QPointer>
#include <QTest>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Phase = LastfmContent::Phase;

class LastfmPage : public ProfilePagesShell {
protected:
    LastfmContent& openLastfm(MockScenario chosen = MockScenario::lived)
    {
        return openPage<LastfmContent>(Routes::profileLastfm, chosen);
    }

    static QString textOf(QWidget* view)
    {
        auto* text = qobject_cast<KitText*>(view);
        return text ? text->text() : QString();
    }
    // The connected phase's tile: its title and subtitle, none when it has none.
    static std::pair<QString, std::optional<QString>> account(const LastfmContent& page)
    {
        KitItem* item = page.accountTile()->item();
        if (!item->subtitle())
            return {textOf(item->title()), std::nullopt};
        return {textOf(item->title()), textOf(item->subtitle())};
    }
    void confirmDisconnect(LastfmContent& page)
    {
        press(page.disconnectTile()->row());
        ASSERT_TRUE(page.disconnectTile()->asking());
        press(page.disconnectTile()->question()->primaryButton());
    }
};

TEST_F(LastfmPage, ConnectsThroughTheBrowserChecksAndDisconnects)
{
    LastfmContent& page = openLastfm();
    ASSERT_EQ(page.phase(), Phase::invitation);
    EXPECT_TRUE(page.expiredNote()->isHidden());

    // Connect is busy while the back end is asked for the authorisation page.
    delays.hold = true;
    input.click(page.connectButton());
    waitForHeld();
    EXPECT_EQ(page.phase(), Phase::invitation);
    EXPECT_FALSE(page.connectButton()->isEnabled());
    EXPECT_NE(page.connectButton()->findChild<WaveformLoader*>(), nullptr);
    delays.hold = false;
    delays.endAll();
    step();
    ASSERT_EQ(page.phase(), Phase::awaiting);
    ASSERT_EQ(urls.opened().size(), 1);
    EXPECT_EQ(urls.opened().first().scheme(), "https");

    // The first check finds the access not granted yet: the plain toast, and the page waits on.
    press(page.awaitingQuestion()->primaryButton());
    EXPECT_EQ(page.phase(), Phase::awaiting);
    EXPECT_EQ(toasts(),
              QStringList{plainToast(QStringLiteral("Not confirmed yet. Access is granted in the browser."))});
    press(page.awaitingQuestion()->primaryButton());
    ASSERT_EQ(page.phase(), Phase::connected);
    const auto [title, subtitle] = account(page);
    EXPECT_EQ(title, world().me().username);
    const QDateTime since = world().lastfmConnection().connectedAt->toDateTime();
    EXPECT_EQ(subtitle,
              QStringLiteral("Connected since ") + QLocale(QStringLiteral("en")).toString(since, "MMM d, yyyy"));
    EXPECT_EQ(toasts().size(), 1);

    confirmDisconnect(page);
    EXPECT_EQ(sentTo("DELETE", LastfmPaths::connection), 1);
    EXPECT_EQ(page.phase(), Phase::invitation);
    EXPECT_FALSE(world().lastfmConnection().connected);
}

// Keyboard only: each phase that comes in takes the focus from the one that goes, on its first action.
TEST_F(LastfmPage, TheFocusGoesOnToTheFirstActionOfEachNewPhase)
{
    LastfmContent& page = openLastfm();
    const auto enterOn = [&](QWidget* control) {
        return [this, control] {
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_Return);
        };
    };
    const auto awaitingCancel = [&] { return page.awaitingQuestion()->cancelButton(); };
    const struct {
        const char* action;
        std::function<std::function<void()>()> act;
        Phase phase;
        std::function<QWidget*()> lands;
    } rows[] = {
        {"Connect", [&] { return enterOn(page.connectButton()); }, Phase::awaiting, awaitingCancel},
        {"Cancel", [&] { return enterOn(awaitingCancel()); }, Phase::invitation, [&] { return page.connectButton(); }},
        {"Connect again", [&] { return enterOn(page.connectButton()); }, Phase::awaiting, awaitingCancel},
        {"a return to the app that finds the access granted",
         [&] {
             return [this] {
                 lifecycle.resume(); // not granted yet
                 step();
                 lifecycle.resume();
             };
         },
         Phase::connected, [&] { return page.disconnectTile()->row(); }},
        {"Disconnect, asked", [&] { return enterOn(page.disconnectTile()->row()); }, Phase::connected,
         [&] { return page.disconnectTile()->question()->cancelButton(); }},
        {"Disconnect, confirmed", [&] { return enterOn(page.disconnectTile()->question()->primaryButton()); },
         Phase::invitation, [&] { return page.connectButton(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        row.act()();
        step();
        host.time().advance(500ms);
        ASSERT_EQ(page.phase(), row.phase);
        EXPECT_EQ(QApplication::focusWidget(), row.lands());
    }
}

TEST_F(LastfmPage, CancelReturnsToTheInvitationAndAReturnToTheAppConnectsWithoutAPress)
{
    LastfmContent& page = openLastfm();
    press(page.connectButton());
    ASSERT_EQ(page.phase(), Phase::awaiting);
    // The phases cross-fade and the page eases to the new height over 200 ms.
    const int asking = page.frame().height();
    input.click(page.awaitingQuestion()->cancelButton());
    host.time().advance(100ms);
    EXPECT_EQ(page.phase(), Phase::invitation);
    EXPECT_FALSE(page.crossfade().outgoing().isEmpty());
    const int invited = page.crossfade().sizeHint().height();
    ASSERT_NE(asking, invited);
    EXPECT_GT(page.frame().height(), std::min(asking, invited));
    EXPECT_LT(page.frame().height(), std::max(asking, invited));
    host.time().advance(150ms);
    EXPECT_TRUE(page.crossfade().outgoing().isEmpty());
    EXPECT_EQ(page.frame().height(), invited);
    EXPECT_EQ(sentTo("POST", LastfmPaths::complete), 0);

    press(page.connectButton());
    lifecycle.resume(); // not granted yet
    step();
    EXPECT_EQ(page.phase(), Phase::awaiting);
    lifecycle.resume();
    step();
    EXPECT_EQ(page.phase(), Phase::connected);
    EXPECT_EQ(sentTo("POST", LastfmPaths::complete), 2);
    EXPECT_TRUE(toasts().isEmpty()) << "a check the page did not start tells nothing";
}

TEST_F(LastfmPage, AnExpiredLinkShowsTheNoteUntilConnectingStartsAgain)
{
    LastfmContent& page = openLastfm();
    press(page.connectButton());
    script("POST", LastfmPaths::complete, 409, problem(409, "LASTFM_AUTH_EXPIRED"));
    press(page.awaitingQuestion()->primaryButton());
    ASSERT_EQ(page.phase(), Phase::invitation);
    ASSERT_FALSE(page.expiredNote()->isHidden());
    EXPECT_EQ(page.expiredNote()->text(), "The link has expired. Connecting starts over.");
    ASSERT_TRUE(page.expiredNote()->resolvedStyle());
    EXPECT_EQ(page.expiredNote()->resolvedStyle()->color, AppThemeContext::textDestructive(&page).bodyMedium.color);
    EXPECT_TRUE(toasts().isEmpty());

    delays.hold = true;
    KitText* note = page.expiredNote();
    input.click(page.connectButton());
    waitForHeld();
    EXPECT_EQ(page.expiredNote(), note) << "the invitation stays in place while it is busy";
    EXPECT_TRUE(note->isHidden());
    delays.hold = false;
    delays.endAll();
    step();
    EXPECT_EQ(page.phase(), Phase::awaiting);
}

enum class Action { connect, check, disconnect };

struct FailedAction {
    const char* name;
    Action action;
    // The back end's answer to the action's request, when it is the one that fails.
    QString path = {};
    int status = 200;
    QByteArray body = {};
    Phase phase = Phase::invitation;
    QString toast = QStringLiteral("Couldn't reach Last.fm");
    qsizetype opened = 0;
};

class LastfmFailures : public LastfmPage, public ::testing::WithParamInterface<FailedAction> {};

TEST_P(LastfmFailures, ShowTheirToastAndKeepThePhase)
{
    const FailedAction& row = GetParam();
    LastfmContent& page = openLastfm(row.action == Action::disconnect ? MockScenario::quiet : MockScenario::lived);
    if (row.action == Action::check)
        press(page.connectButton());
    urls.answer = row.path.isEmpty() ? false : true;
    const QString method = row.action == Action::disconnect ? QStringLiteral("DELETE") : QStringLiteral("POST");
    if (!row.path.isEmpty())
        script(method, row.path, row.status, row.body);
    switch (row.action) {
    case Action::connect:
        press(page.connectButton());
        break;
    case Action::check:
        press(page.awaitingQuestion()->primaryButton());
        break;
    case Action::disconnect:
        confirmDisconnect(page);
        break;
    }
    EXPECT_EQ(page.phase(), row.phase);
    EXPECT_EQ(toasts(), QStringList{destructiveToast(row.toast)});
    EXPECT_EQ(urls.opened().size(), row.opened);
    if (page.connectButton()) {
        EXPECT_TRUE(page.connectButton()->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, LastfmFailures,
                         ::testing::Values(FailedAction{.name = "BrowserRefuses",
                                                        .action = Action::connect,
                                                        .toast = QStringLiteral("Couldn't open the browser"),
                                                        .opened = 1},
                                           FailedAction{.name = "NotAWebAddress",
                                                        .action = Action::connect,
                                                        .path = LastfmPaths::start,
                                                        .body = R"({"authUrl":"file:///etc/passwd"})"},
                                           FailedAction{.name = "CheckFails",
                                                        .action = Action::check,
                                                        .path = LastfmPaths::complete,
                                                        .status = 400,
                                                        .body = problem(400, "VALIDATION_ERROR"),
                                                        .phase = Phase::awaiting,
                                                        .opened = 1},
                                           FailedAction{.name = "DisconnectFails",
                                                        .action = Action::disconnect,
                                                        .path = LastfmPaths::connection,
                                                        .status = 403,
                                                        .body = problem(403, "FORBIDDEN"),
                                                        .phase = Phase::connected}),
                         [](const ::testing::TestParamInfo<FailedAction>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LastfmPage, AFailedFirstLoadShowsTheErrorAndRetryLoadsAgain)
{
    script("GET", LastfmPaths::connection, 404, problem(404, "NOT_FOUND"));
    LastfmContent& page = openLastfm();
    ASSERT_EQ(page.phase(), Phase::failed);
    auto* error = page.crossfade().child()->findChild<ErrorState*>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->accessibleText(), "Couldn't check the connection");

    delays.hold = true;
    ASSERT_NE(error->findChild<StateAction*>(), nullptr);
    input.click(error->findChild<StateAction*>());
    waitForHeld();
    EXPECT_EQ(page.phase(), Phase::loading);
    EXPECT_NE(page.crossfade().child()->findChild<LoadingState*>(), nullptr);
    delays.hold = false;
    delays.endAll();
    step();
    EXPECT_EQ(page.phase(), Phase::invitation);
}

TEST_F(LastfmPage, APageLeftWhileConnectWaitsShowsNoToast)
{
    LastfmContent& page = openLastfm();
    QPointer<LastfmContent> shown(&page);
    urls.answer = false;
    delays.hold = true;
    input.click(page.connectButton());
    waitForHeld();
    profileSpace().reset();
    host.time().advance(500ms);
    flushDeletes();
    ASSERT_EQ(shown, nullptr);
    delays.hold = false;
    delays.endAll();
    step();
    EXPECT_EQ(urls.opened().size(), 1);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(LastfmPage, ThePageRelabelsAndDatesInTheLanguageInForce)
{
    script("GET", LastfmPaths::connection, 200,
           R"({"connected":true,"username":"ann","connectedAt":"2026-03-01T12:00:00Z"})", Times::untilRemoved);
    LastfmContent& page = openLastfm(MockScenario::quiet);
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    step();
    ASSERT_EQ(page.phase(), Phase::connected);
    EXPECT_EQ(account(page).second, QStringLiteral("Привязан с 1 мар. 2026 г."));
    auto* label = qobject_cast<KitText*>(page.disconnectTile()->row()->item()->title());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Отвязать"));
}

struct ShownConnection {
    const char* name;
    QByteArray body;
    QString title;
    std::optional<QString> subtitle;
};

class LastfmConnections : public LastfmPage, public ::testing::WithParamInterface<ShownConnection> {};

// Late in the evening in UTC is the next day in Tokyo: the date shows as the back end wrote it.
TEST_P(LastfmConnections, TheAccountTileShowsTheNameAndTheDateAsSent)
{
    const testing::ScopedTimeZone tokyo("Asia/Tokyo");
    script("GET", LastfmPaths::connection, 200, GetParam().body, Times::untilRemoved);
    LastfmContent& page = openLastfm();
    ASSERT_EQ(page.phase(), Phase::connected);
    const auto [title, subtitle] = account(page);
    EXPECT_EQ(title, GetParam().title);
    EXPECT_EQ(subtitle, GetParam().subtitle);
}

INSTANTIATE_TEST_SUITE_P(
    Connections, LastfmConnections,
    ::testing::Values(
        ShownConnection{"Full", R"({"connected":true,"username":"<b>ann</b>","connectedAt":"2026-03-01T23:30:00Z"})",
                        QStringLiteral("<b>ann</b>"), QStringLiteral("Connected since Mar 1, 2026")},
        ShownConnection{"NoUsername", R"({"connected":true,"connectedAt":"2026-03-01T23:30:00Z"})",
                        QStringLiteral("Last.fm"), QStringLiteral("Connected since Mar 1, 2026")},
        ShownConnection{"NoTime", R"({"connected":true,"username":"ann"})", QStringLiteral("ann"), std::nullopt}),
    [](const ::testing::TestParamInfo<ShownConnection>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qb
