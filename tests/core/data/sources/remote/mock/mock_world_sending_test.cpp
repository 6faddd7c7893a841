/*
 * Writes to seeded worlds through sendFromComposer, createInvite, acceptInvite and revokeInvite,
 * then reads the results back through the library, conversations, friends and pending invites. Ids
 * come from running counters inside each world, so the expected ids depend on the exact order of
 * calls in a test. A letter for a new person waits under its invite's id until someone accepts the
 * invite, then moves to that friend's conversation, or disappears if the invite is revoked.
 * LogCapture checks the log lines that go with these steps.
 */
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "mock_world_fixture.h"
#include "support/log_capture.h"

namespace qb {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;

using MockWorldSendingTest = MockWorldTest;

// One request fans out to self, friends and a new person. The ids in the result follow that order
// whatever the scenario.
TEST_F(MockWorldSendingTest, SendsToSelfFriendsAndANewPersonWithIdsInOrder)
{
    const QString media = MockCatalog::trackAt(22).id;
    for (const MockScenario scenario : kAllScenarios) {
        SCOPED_TRACE(scenarioName(scenario).toStdString());
        const bool hasFriends = scenario != MockScenario::newcomer;
        // The newcomer world has no friends to address, so its request goes just to self and the
        // new person and gives 2 ids, where the others give 4.
        const QList<QString> recipients = hasFriends ? QList<QString>{"user-nora", "user-theo"} : QList<QString>{};
        // A new world for each scenario starts the counters again at 1; sharing one would shift
        // every id after the first pass.
        MockWorld w = world(scenario);
        LogCapture log;
        const SendResult result = w.sendFromComposer({.mediaId = media,
                                                      .recipientIds = recipients,
                                                      .toSelf = true,
                                                      .toNewPerson = true,
                                                      .vibe = Vibe::joy,
                                                      .note = "Listen!"});
        // Letters to self and to friends draw on one counter, so self takes 1 and the two friends
        // take 2 and 3. The letter for the new person takes its number from the invite, which
        // counts separately and is still at 1.
        const QStringList expected =
            hasFriends ? QStringList{"lib-composed-1", "sent-composed-2", "sent-composed-3", "sent-invite-1"}
                       : QStringList{"lib-composed-1", "sent-invite-1"};
        EXPECT_EQ(result.shareIds, expected);
        EXPECT_TRUE(log.contains(QStringLiteral("[MockWorld] Composer sent %1 shares").arg(expected.size())));

        ASSERT_TRUE(result.invite);
        // An invite made by the composer has no label, a limit of 1 and no uses yet. Its letter
        // field stays empty even though a letter waits for it; that field is filled for invites
        // created with a track link.
        EXPECT_EQ(*result.invite, (PendingInvite{"invite-1", "https://mock.invalid/i/mock-invite-1", now(),
                                                 std::nullopt, 1, 0, std::nullopt}));
        EXPECT_EQ(w.pendingInvites(), QList<PendingInvite>{*result.invite});

        // The letter to self is the newest in the library, so it comes first in every scenario.
        const LibraryShare own = w.library().first();
        EXPECT_EQ(own.id, u"lib-composed-1");
        EXPECT_EQ(own.from, (CorrespondentRef{"me", "You", std::nullopt, false}));
        EXPECT_EQ(own.receivedAt, now());
        EXPECT_EQ(own.note, u"Listen!");
        EXPECT_EQ(own.vibe, Vibe::joy);
        EXPECT_FALSE(own.listened || own.archived || own.reaction || own.replyTo);

        // The outbox lists the last recipient first; the letter waiting for the invite counts nowhere.
        const QList<PreviousSend> history = w.sendHistory(media);
        QStringList historyIds;
        for (const PreviousSend& send : history)
            historyIds.append(send.recipient.id);
        EXPECT_EQ(historyIds, (hasFriends ? QStringList{"user-theo", "user-nora"} : QStringList{}));
        // The newcomer's history is empty, and first() must not be called on an empty list.
        if (hasFriends) {
            EXPECT_EQ(history.first().recipient, MockCatalog::refFor("user-theo", "Theo"));
            const ConversationItem sent = byId(w.conversation("user-nora"), u"sent-composed-2");
            EXPECT_EQ(sent.note, u"Listen!");
            EXPECT_EQ(sent.timestamp, now());
            EXPECT_EQ(sent.replyTo, std::nullopt);
        }
    }
}

TEST_F(MockWorldSendingTest, RepliesLinkOnlyWhenTheRepliedMediaHasAName)
{
    MockWorld lived = world();
    lived.sendFromComposer(
        {.mediaId = MockCatalog::trackAt(22).id, .recipientIds = {"user-theo"}, .replyToShareId = "lib-reply-001"});
    const ConversationItem reply = byId(lived.conversation("user-theo"), u"sent-composed-1");
    EXPECT_EQ(reply.replyTo, (ReplyReference{"lib-reply-001", MockCatalog::trackAt(17).name}));
    // The new letter answers "lib-reply-001", itself an answer to "sent-001", so its root lies one
    // level above its parent.
    EXPECT_EQ(reply.rootId, u"sent-001");

    // "sent-011" holds media that never turns ready in this world.
    MockWorld resolving = world(MockScenario::resolving);
    resolving.sendFromComposer({.mediaId = MockCatalog::trackAt(22).id,
                                .recipientIds = {"user-theo"},
                                .toSelf = true,
                                .replyToShareId = "sent-011"});
    // The same request treats its two copies differently. The letter to Theo drops the reply link
    // because the answered media has no name, while the library copy keeps the id with an empty
    // name. Theo's copy is number 2 because the copy to self is made first.
    EXPECT_EQ(byId(resolving.conversation("user-theo"), u"sent-composed-2").replyTo, std::nullopt);
    EXPECT_EQ(resolving.library().first().replyTo, (ReplyReference{"sent-011", std::nullopt}));
    // The root does not depend on the name: the walk still goes from "sent-011" through
    // "lib-reply-001" to "sent-001".
    EXPECT_EQ(byId(resolving.conversation("me"), u"lib-composed-1").rootId, u"sent-001");
}

TEST_F(MockWorldSendingTest, SubmissionMediaIsTheFullItem)
{
    MockWorld w = world(MockScenario::newcomer);
    const Track& known = MockCatalog::trackAt(5);
    w.sendFromComposer({.mediaId = known.id, .toSelf = true});
    EXPECT_EQ(w.library().first().media, Media(known));

    // A link the world resolves: the letter keeps the whole item, while reads show it pending for a moment.
    const Track& linked = MockCatalog::trackAt(22);
    // The later time makes the next letter the newest, so first() below returns it and not the one
    // before.
    pass(minutes(1));
    w.sendFromComposer({.mediaUrl = "https://open.spotify.com/track/mock-" + linked.id, .toSelf = true});
    EXPECT_EQ(w.library().first().media.status(), MediaStatus::pending);
    time.advance(milliseconds(4000));
    EXPECT_EQ(w.library().first().media, Media(linked));

    // An unknown id and no usable link: a fallback track chosen by the text.
    pass(minutes(1));
    w.sendFromComposer({.mediaId = "trk-unknown", .mediaUrl = "no link", .toSelf = true});
    const Media fallback = w.library().first().media;
    EXPECT_EQ(fallback.status(), MediaStatus::ready);
    // The check accepts any of the four fallback tracks, so it does not pin which one a given text
    // selects.
    EXPECT_TRUE((QStringList{MockCatalog::trackAt(24).id, MockCatalog::trackAt(25).id, MockCatalog::trackAt(26).id,
                             MockCatalog::trackAt(28).id})
                    .contains(fallback.id()));
}

// Follows invites from creation to the last joiner. The steps build on each other: the use counts,
// the invite numbers and the size of the joiner pool all carry over from one block to the next.
TEST_F(MockWorldSendingTest, InviteLifecycle)
{
    MockWorld w = world(MockScenario::newcomer);
    LogCapture log;

    const PendingInvite plain = w.createInvite(QStringLiteral("for Mia"), 2);
    EXPECT_EQ(plain, (PendingInvite{"invite-1", "https://mock.invalid/i/mock-invite-1", now(), "for Mia", 2, 0,
                                    std::nullopt}));
    EXPECT_TRUE(w.conversation("invite-1").isEmpty()); // no letter waits for it
    EXPECT_TRUE(log.contains("[MockWorld] Invite created: invite-1"));

    const QString trackUrl = QStringLiteral("https://open.spotify.com/track/abc");
    const PendingInvite withTrack = w.createInvite(std::nullopt, std::nullopt, trackUrl, QStringLiteral("Play it"));
    ASSERT_TRUE(withTrack.letter);
    const InviteLetter& letter = *withTrack.letter;
    EXPECT_EQ(letter.track.status, MediaStatus::pending);
    EXPECT_EQ(letter.note, u"Play it");
    // Track and vibe are chosen together, so the test looks for one matching pair. Checking them
    // separately would accept the track of one pair with the vibe of another.
    const QList<std::pair<int, Vibe>> pairs{
        {22, Vibe::tenderness}, {15, Vibe::tension}, {14, Vibe::peacefulness}, {23, Vibe::joy}};
    EXPECT_TRUE(std::any_of(pairs.cbegin(), pairs.cend(), [&](const auto& pair) {
        return MockCatalog::trackAt(pair.first).id == letter.track.id && letter.vibe == pair.second;
    }));
    // The same link must give the same track again. This call also creates "invite-3", which is
    // revoked next so that two invites remain for the steps below.
    EXPECT_EQ(w.createInvite(std::nullopt, std::nullopt, trackUrl).letter->track.id, letter.track.id);
    ASSERT_TRUE(w.revokeInvite("invite-3"));
    EXPECT_EQ(idsOf(w.pendingInvites()), (QStringList{"invite-1", "invite-2"}));

    // Accepting the track invite's token: the joiner gets the waiting letter.
    w.acceptInvite("mock-invite-2");
    EXPECT_TRUE(log.contains("[MockWorld] Invite accepted: Mia is now a friend"));
    const Correspondent mia = byId(w.correspondents().friends, u"user-mia");
    EXPECT_EQ(mia.waitingCount, 1);
    EXPECT_EQ(mia.stats.sentCount, 1);
    EXPECT_EQ(mia.becameFriendsAt, now());
    EXPECT_EQ(mia.username, u"mia.melody");
    // The waiting letter keeps its id, "sent-invite-2", when it moves from the invite to the new
    // friend.
    EXPECT_EQ(idsOf(w.conversation("user-mia")), QStringList{"sent-invite-2"});
    EXPECT_EQ(byId(w.pendingInvites(), u"invite-2").used, 1); // no limit: it stays

    // A limit of 2 survives the first joiner and goes with the second.
    w.acceptInvite("mock-invite-1");
    EXPECT_EQ(byId(w.pendingInvites(), u"invite-1").used, 1);
    w.acceptInvite("mock-invite-1");
    EXPECT_EQ(idsOf(w.pendingInvites()), QStringList{"invite-2"});

    // A token of nobody's invite still brings the next joiner.
    w.acceptInvite("");
    // Four accepts have succeeded so far: one for "invite-2", two for "invite-1" and this one with
    // an empty token. The last adds a friend without counting as a use of any invite.
    EXPECT_EQ(idsOf(w.correspondents().friends).size(), 4);
    EXPECT_EQ(byId(w.pendingInvites(), u"invite-2").used, 1);

    // The pool holds four people.
    log.clear();
    w.acceptInvite("mock-invite-2");
    EXPECT_TRUE(log.contains("[MockWorld] Accept invite: joiner pool exhausted"));
    EXPECT_EQ(log.lines(LogLevel::warning).size(), 1);
    EXPECT_EQ(idsOf(w.correspondents().friends).size(), 4);
    EXPECT_EQ(byId(w.pendingInvites(), u"invite-2").used, 1);
    const QStringList joiners{"user-mia", "user-leo", "user-ava", "user-eli"};
    for (const QString& id : joiners)
        EXPECT_EQ(byId(w.correspondents().friends, id).avatarUrl, MockCatalog::avatarFor(id));
}

TEST_F(MockWorldSendingTest, RevokingDropsTheWaitingLetter)
{
    MockWorld w = world();
    LogCapture log;
    const SendResult sent = w.sendFromComposer({.mediaId = MockCatalog::trackAt(3).id, .toNewPerson = true});
    ASSERT_EQ(sent.shareIds, QStringList{"sent-invite-1"});
    // Before anyone accepts, the waiting letter can be read under the invite's id as if that were
    // a friend.
    EXPECT_EQ(w.conversation("invite-1").size(), 1);

    EXPECT_TRUE(w.revokeInvite("invite-1"));
    EXPECT_TRUE(log.contains("[MockWorld] Invite revoked: invite-1"));
    EXPECT_TRUE(w.conversation("invite-1").isEmpty());
    EXPECT_TRUE(w.pendingInvites().isEmpty());
    // A second revoke finds nothing and returns false, so the result tells whether an invite was
    // removed.
    EXPECT_FALSE(w.revokeInvite("invite-1"));

    // Ids keep counting after a revoke.
    EXPECT_EQ(w.createInvite(std::nullopt, 1).id, u"invite-2");
}

} // namespace
} // namespace qb
