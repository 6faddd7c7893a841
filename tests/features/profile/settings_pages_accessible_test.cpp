// The Last.fm and blocked pages as the keyboard and assistive technology meet them: every action is a
// Tab stop in reading order, announced with its role, name and state, and Enter or Space presses it.
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_action.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_tile.h"
#include "features/profile/screens/blocked/blocked_content.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/lastfm/lastfm_content.h"
#include "features/profile/screens/settings_question.h"
#include "lastfm_paths.h"
#include "profile_pages_shell.h"
#include "support/http/problem_answer.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"

#include <QAccessible>

namespace qb {
namespace {

using namespace std::chrono_literals;

// One expected Tab stop: the control, the name it is announced with, and whether it is disabled
// and so cannot be reached by Tab.
struct Stop {
    QWidget* widget;
    QString name;
    bool disabled = false;
};

class SettingsPagesAccessible : public ProfilePagesShell {
protected:
    // From the first, Tab reaches each in turn; each is announced as a button with its name and state.
    void expectStops(const QList<Stop>& expected)
    {
        // The round starts from the first control, which is why the list of expected stops must
        // not be empty. That control is put into the reached list by hand, and tabRound() adds
        // those that follow.
        expected.first().widget->setFocus(Qt::TabFocusReason);
        host.time().advance(0ms);
        QList<QWidget*> reached{expected.first().widget};
        reached.append(tabRound(input));
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Stop& stop = expected[i];
            SCOPED_TRACE(stop.name.toStdString());
            // A disabled control takes no focus, so only its announcement is checked. It fills a
            // place among the expected stops but none among the reached ones, so list it last or
            // the stops after it are compared with the wrong widgets.
            if (!stop.disabled) {
                ASSERT_LT(i, reached.size());
                EXPECT_EQ(reached[i], stop.widget);
            }
            const AccessibleNode node = accessibleNodeOf(&host, stop.widget);
            EXPECT_EQ(node.role, QAccessible::Button);
            EXPECT_EQ(node.name, stop.name);
            EXPECT_EQ(node.state.disabled, stop.disabled);
        }
    }
    // Enter or Space on the focused control, and what it started has ended.
    void key(QWidget* control, int key)
    {
        control->setFocus(Qt::TabFocusReason);
        // Space is sent with its character as a real key press would carry it; the other keys used
        // here go without text.
        input.key(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        step();
    }
};

TEST_F(SettingsPagesAccessible, EachLastfmPhaseOffersItsActionsInReadingOrder)
{
    // The first read of the connection fails, so the page opens in its error phase. From there the
    // test walks through the phases using keys alone: retry, invitation, awaiting, connected, and
    // back to the invitation.
    script("GET", LastfmPaths::connection, 404, problem(404, "NOT_FOUND"));
    LastfmContent& page = openPage<LastfmContent>(Routes::profileLastfm);
    // Searched within the phase the cross-fade now shows, not in the whole page.
    auto* retry = page.crossfade().child()->findChild<StateAction*>();
    ASSERT_NE(retry, nullptr);
    expectStops({{retry, QStringLiteral("Retry")}});
    key(retry, Qt::Key_Space);
    ASSERT_EQ(page.phase(), LastfmContent::Phase::invitation);

    expectStops({{page.connectButton(), QStringLiteral("Connect")}});
    delays.hold = true;
    key(page.connectButton(), Qt::Key_Return);
    // While the connect request is held back, the button keeps its name and is announced as
    // disabled, so a screen reader user hears why pressing it again does nothing.
    expectStops({{page.connectButton(), QStringLiteral("Connect"), true}});
    delays.hold = false;
    delays.endAll();
    step();
    ASSERT_EQ(page.phase(), LastfmContent::Phase::awaiting);

    SettingsQuestion& question = *page.awaitingQuestion();
    expectStops(
        {{question.cancelButton(), QStringLiteral("Cancel")}, {question.primaryButton(), QStringLiteral("Check")}});
    key(question.primaryButton(), Qt::Key_Space);
    // The first check does not complete the connection: it leaves one toast and the question
    // stays. The second check, this time with Enter, connects.
    EXPECT_EQ(toasts().size(), 1);
    // The question is asked for from the page again rather than through the earlier reference, so
    // the key goes to the one now shown.
    key(page.awaitingQuestion()->primaryButton(), Qt::Key_Return);
    ASSERT_EQ(page.phase(), LastfmContent::Phase::connected);

    ConfirmTile& disconnect = *page.disconnectTile();
    expectStops({{disconnect.row(), QStringLiteral("Disconnect")}});
    key(disconnect.row(), Qt::Key_Return);
    ASSERT_TRUE(disconnect.asking());
    // The row and the confirming button share the name Disconnect. What tells the steps apart is
    // the question with its Cancel, which comes first in the Tab order.
    expectStops({{disconnect.question()->cancelButton(), QStringLiteral("Cancel")},
                 {disconnect.question()->primaryButton(), QStringLiteral("Disconnect")}});
    key(disconnect.question()->primaryButton(), Qt::Key_Space);
    EXPECT_EQ(page.phase(), LastfmContent::Phase::invitation);
}

TEST_F(SettingsPagesAccessible, EachBlockedRowOffersUnblockAndTheAvatarsAreNotNodes)
{
    // The second person has an empty name, so the announced name must fall back to the username:
    // "Unblock zed" beside "Unblock Ann". The answer stays in place for every read of the list.
    script("GET", QStringLiteral("/api/mail/v1/blocks"), 200, QByteArray(R"({"items":[
        {"id":"u1","username":"ann","name":"Ann","blockedAt":"2026-01-01T00:00:00Z"},
        {"id":"u2","username":"zed","name":"","blockedAt":"2026-01-01T00:00:00Z"}]})"),
           Times::untilRemoved);
    BlockedContent& page = openPage<BlockedContent>(Routes::profileBlocked);
    // Each button names whom it unblocks: the name, else the username.
    expectStops({{page.unblockButton(QStringLiteral("u1")), QStringLiteral("Unblock Ann")},
                 {page.unblockButton(QStringLiteral("u2")), QStringLiteral("Unblock zed")}});
    for (const AccessibleNode& node : shownAccessibleNodes(&page)) {
        EXPECT_EQ(qobject_cast<UserAvatar*>(node.object), nullptr);
        EXPECT_EQ(qobject_cast<KitAvatar*>(node.object), nullptr);
    }
    // Proves that avatars are on the page at all. Without this, the loop above would also pass on
    // a page that shows none.
    EXPECT_FALSE(page.findChildren<UserAvatar*>().isEmpty());

    delays.hold = true;
    KitButton* first = page.unblockButton(QStringLiteral("u1"));
    first->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    // Runs until the unblock request is being held back, the moment at which the row's button must
    // be announced as disabled.
    waitForHeld();
    EXPECT_TRUE(accessibleNodeOf(&host, first).state.disabled);
    delays.hold = false;
    delays.endAll();
    step();
    EXPECT_EQ(sentTo("DELETE", QStringLiteral("/api/mail/v1/blocks/u1")), 1);
    // The other row must survive the first unblocking and still work. It is asserted because the
    // next line sends a key to its button.
    ASSERT_NE(page.unblockButton(QStringLiteral("u2")), nullptr);
    key(page.unblockButton(QStringLiteral("u2")), Qt::Key_Space);
    EXPECT_EQ(sentTo("DELETE", QStringLiteral("/api/mail/v1/blocks/u2")), 1);
}

} // namespace
} // namespace qb
