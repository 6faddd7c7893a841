// The invite routes, through the application's chain and the REST client.
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_invite_routes.h"
#include "features/invites/models/pending_invite.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondents_response.h"
#include "last_watched.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

const char* const kTrackUrl = "https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC";

using InviteRoutes = MockStack;

TEST_F(InviteRoutes, ChecksTheTextsOnlyAndAnswersAsTheContractSays)
{
    const QString invites = QStringLiteral("/api/invites/v1");
    const QString rejected = QStringLiteral("CONTENT_REJECTED");
    const QString moderation = QStringLiteral("Text did not pass moderation");
    expectAnswers({
        {"GET", invites, {}, 200},
        {"POST", invites, R"({"label": "The NSFW crew"})", 422, rejected, moderation},
        {"POST", invites, QStringLiteral(R"({"trackUrl": "%1", "trackNote": "nsfw"})").arg(kTrackUrl).toUtf8(), 422,
         rejected, moderation},
        {"POST", invites, R"({"usageLimit": "two"})", 422, "VALIDATION_ERROR",
         "Invalid type of key \"usageLimit\" — String, expected int"},
        // Neither a limit below one nor a link that is no link is checked.
        {"POST", invites, R"({"usageLimit": 0, "trackUrl": "not a link"})", 201},
        {"POST", invites, {}, 201},
        {"DELETE", invites + "/invite-1", {}, 204},
        {"DELETE", invites + "/invite-1", {}, 404, "NOT_FOUND", "Invite not found"},
        {"POST", invites + "/accept", {}, 204},
        {"POST", invites + "/accept", R"({"token": "whatever"})", 204},
    });
    // The refused ones created nothing, so the two made are invite-1 and invite-2.
    ASSERT_EQ(world().pendingInvites().size(), 1);
    const PendingInvite left = world().pendingInvites().first();
    EXPECT_EQ(left.id, "invite-2");
    EXPECT_EQ(left.label, std::nullopt);
    EXPECT_EQ(left.usageLimit, std::nullopt);
}

TEST_F(InviteRoutes, AnInviteWithATrackShowsItsLetterOnceAndHandsItToWhoeverAccepts)
{
    const JsonValue created =
        call(request("POST", "/api/invites/v1",
                     QStringLiteral(R"({"label": "for Mia", "usageLimit": 1, "trackUrl": "%1", "trackNote": "listen"})")
                         .arg(kTrackUrl)
                         .toUtf8()))
            .json();
    ASSERT_TRUE(created.contains("letter"));
    const PendingInvite invite = PendingInvite::fromJson(created);
    EXPECT_EQ(invite.letter->note, "listen");
    EXPECT_EQ(invite.letter->track.status, MediaStatus::pending);

    const QList<PendingInvite> listed = awaitTask(lastWatched(api.watchPendingInvites(true)));
    ASSERT_EQ(listed.size(), 1);
    PendingInvite withoutLetter = invite;
    withoutLetter.letter.reset();
    EXPECT_EQ(listed.first(), withoutLetter);

    // The owner opens the invite's own link: the next joiner comes in through it and gets the letter.
    awaitTask(api.acceptInvite(invite.link.section(u'/', -1)));
    EXPECT_EQ(awaitTask(lastWatched(api.watchPendingInvites(true))), QList<PendingInvite>{});
    const CorrespondentsResponse book = awaitTask(lastWatched(api.watchCorrespondents(true)));
    const auto joiner = std::find_if(book.friends.cbegin(), book.friends.cend(),
                                     [](const Correspondent& c) { return c.id == u"user-mia"; });
    ASSERT_NE(joiner, book.friends.cend());
    EXPECT_EQ(joiner->waitingCount, 1);
    const QList<ConversationItem> letters = awaitTask(lastWatched(api.watchConversation("user-mia", true)));
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(letters.first().id, "sent-" + invite.id);
    EXPECT_EQ(letters.first().note, "listen");
}

TEST_F(InviteRoutes, TheClientsInviteCarriesItsLimitAndIsRevokedOnce)
{
    const PendingInvite invite = awaitTask(api.createInvite(2));
    EXPECT_EQ(invite.usageLimit, 2);
    EXPECT_EQ(invite.letter, std::nullopt);
    EXPECT_EQ(awaitTask(lastWatched(api.watchPendingInvites(true))), QList<PendingInvite>{invite});
    awaitTask(api.revokeInvite(invite.id));
    EXPECT_EQ(world().pendingInvites(), QList<PendingInvite>{});
}

TEST_F(InviteRoutes, TheListExampleHidesTheLetterThatTheCreationExampleShows)
{
    const QList<MockRoute> routes = MockInviteRoutes::build();
    MockWorld listWorld;
    const JsonValue list = routes.at(0).responseExample(listWorld);
    ASSERT_EQ(list.at("items").size(), 1u);
    EXPECT_EQ(list.at("items").at(0).at("label"), "для Миши");
    EXPECT_FALSE(list.at("items").at(0).contains("letter"));

    MockWorld createWorld;
    const JsonValue created = routes.at(1).responseExample(createWorld);
    EXPECT_EQ(created.at("letter").at("note"), "послушай обязательно");
    EXPECT_EQ(created.at("label"), routes.at(1).requestExample->at("label"));
}

} // namespace
} // namespace qb
