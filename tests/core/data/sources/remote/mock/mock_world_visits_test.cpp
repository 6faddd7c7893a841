#include "core/data/sources/remote/mock/mock_catalog.h"
#include "mock_world_fixture.h"

namespace qb {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

using MockWorldVisitsTest = MockWorldTest;

UpdateProfileRequest hold(std::optional<qint64> hours)
{
    return {.libraryAutoArchiveAfterHours =
                hours ? Patch<std::optional<qint64>>(*hours) : Patch<std::optional<qint64>>(clear)};
}

TEST_F(MockWorldVisitsTest, OnlyTheTwoSurfacesAreVisited)
{
    MockWorld w = world();
    for (const char* surface : {"Library", "MAIL", "", "library/"}) {
        SCOPED_TRACE(surface);
        EXPECT_FALSE(w.markVisited(QString::fromLatin1(surface)));
    }
    EXPECT_EQ(w.library().size(), 15);
    EXPECT_TRUE(byId(w.correspondents().friends, u"user-nora").isNew); // the last mail visit stayed

    EXPECT_TRUE(w.markVisited(u"library"));
    EXPECT_TRUE(w.markVisited(u"mail"));
    EXPECT_EQ(w.library().size(), 17);
    EXPECT_FALSE(byId(w.correspondents().friends, u"user-nora").isNew);
}

TEST_F(MockWorldVisitsTest, EachLibraryVisitDeliversTheNextTwoArrivals)
{
    struct Case {
        MockScenario scenario;
        QList<QStringList> perVisit;
    };
    const QList<QStringList> arrivals{{"lib-sim-002", "lib-sim-001"}, {"lib-sim-003"}, {}};
    const Case cases[] = {
        {MockScenario::lived, arrivals},     {MockScenario::newcomer, {{}, {}, {}}}, {MockScenario::quiet, arrivals},
        {MockScenario::resolving, arrivals}, {MockScenario::moderated, arrivals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(scenarioName(c.scenario).toStdString());
        MockWorld w = world(c.scenario);
        const qsizetype before = w.library().size();
        EXPECT_EQ(w.library().size(), before); // no visit, no arrivals
        qsizetype delivered = 0;
        for (const QStringList& expected : c.perVisit) {
            pass(minutes(10));
            w.markLibraryVisited();
            w.markLibraryVisited(); // visits arm one event, not two
            const QList<LibraryShare> live = w.library();
            delivered += expected.size();
            ASSERT_EQ(live.size(), before + delivered);
            EXPECT_EQ(idsOf(live.first(expected.size())), expected);
            for (const LibraryShare& share : live.first(expected.size())) {
                EXPECT_EQ(share.receivedAt, now());
                EXPECT_FALSE(share.reaction || share.listened || share.archived);
            }
        }
    }
}

TEST_F(MockWorldVisitsTest, ArrivalsFromABlockedSenderStayHidden)
{
    MockWorld w = world();
    ASSERT_TRUE(w.block("user-maya").entry); // sends "lib-sim-001"
    w.markLibraryVisited();
    EXPECT_EQ(w.library().first().id, u"lib-sim-002");
    ASSERT_TRUE(w.unblock("user-maya"));
    EXPECT_EQ(idsOf(w.library().first(2)), (QStringList{"lib-sim-002", "lib-sim-001"}));
}

TEST_F(MockWorldVisitsTest, MailVisitsBringCyclingReactions)
{
    MockWorld w = world();
    struct Step {
        const char* friendId;
        const char* letterId; // the oldest letter still unanswered
        Reaction reaction;
        std::optional<QString> message;
    };
    const Step steps[] = {
        {"user-felix", "sent-007", Reaction::good, "Finally listened - great pick!"},
        {"user-iris", "sent-003", Reaction::fire, std::nullopt},
        {"user-nora", "sent-006", Reaction::skip, "Need a second pass on this one"},
        {"user-theo", "sent-011", Reaction::good, "Finally listened - great pick!"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.letterId);
        pass(minutes(10));
        w.markMailVisited();
        w.markMailVisited();
        pass(seconds(1)); // the read comes after the visit
        const CorrespondentsResponse book = w.correspondents();
        // The reaction is the only news since this visit.
        QStringList fresh;
        for (const Correspondent& row : book.friends) {
            if (row.isNew)
                fresh.append(row.id);
        }
        EXPECT_EQ(fresh, QStringList{step.friendId});
        EXPECT_EQ(book.friends.first().id, step.friendId);
        const Correspondent& reacted = book.friends.first();
        EXPECT_EQ(reacted.waitingCount, 0);
        EXPECT_EQ(reacted.lastEvent->kind, CorrespondentEventKind::reacted);
        EXPECT_EQ(reacted.lastEvent->reaction, step.reaction);
        EXPECT_EQ(reacted.lastEvent->timestamp, now());

        const ConversationItem letter = byId(w.conversation(step.friendId), QString::fromLatin1(step.letterId));
        EXPECT_EQ(letter.reaction, step.reaction);
        EXPECT_EQ(letter.reactionMessage, step.message);
        EXPECT_EQ(w.correspondents().friends, book.friends); // one reaction per visit
    }
    // Nothing is left unanswered: a visit changes nothing, and the script waits at its fifth step.
    const CorrespondentsResponse settled = w.correspondents();
    w.markMailVisited();
    const CorrespondentsResponse after = w.correspondents();
    EXPECT_EQ(idsOf(after.friends), idsOf(settled.friends));
    w.sendFromComposer({.mediaId = MockCatalog::trackAt(3).id, .recipientIds = {"user-ruby"}});
    w.markMailVisited();
    const Correspondent ruby = byId(w.correspondents().friends, u"user-ruby");
    EXPECT_EQ(ruby.lastEvent->reaction, Reaction::fire);
}

TEST_F(MockWorldVisitsTest, AnUnansweredLetterIsNeededBeforeTheScriptAdvances)
{
    MockWorld w = world(MockScenario::quiet);
    w.markMailVisited();
    const CorrespondentsResponse book = w.correspondents();
    for (const Correspondent& row : book.friends)
        EXPECT_FALSE(row.isNew);

    w.sendFromComposer({.mediaId = MockCatalog::trackAt(3).id, .recipientIds = {"user-ruby"}});
    w.markMailVisited();
    const Correspondent ruby = byId(w.correspondents().friends, u"user-ruby");
    EXPECT_EQ(ruby.lastEvent->reaction, Reaction::good);
}

TEST_F(MockWorldVisitsTest, MailVisitsBringOneJoinerForTheOldestInvite)
{
    MockWorld w = world(MockScenario::quiet);
    // Without invites no one joins, and the pool keeps Mia for later.
    w.markMailVisited();
    EXPECT_EQ(w.correspondents().friends.size(), 9);

    // Acceptance runs first, so the new friend's waiting letter, the only unanswered one, gets the reaction
    // in the same read.
    w.sendFromComposer({.mediaId = MockCatalog::trackAt(3).id, .toNewPerson = true});
    w.createInvite(QStringLiteral("second"), std::nullopt);
    w.markMailVisited();
    pass(seconds(1));
    const CorrespondentsResponse book = w.correspondents();
    ASSERT_EQ(book.friends.size(), 10);
    const Correspondent& mia = book.friends.first();
    EXPECT_EQ(mia.id, u"user-mia");
    EXPECT_TRUE(mia.isNew);
    EXPECT_EQ(mia.stats, (CorrespondentStats{1, 0, 1}));
    EXPECT_EQ(mia.lastEvent->kind, CorrespondentEventKind::reacted);
    EXPECT_EQ(idsOf(w.pendingInvites()), QStringList{"invite-2"}); // a limit of 1 is used up

    EXPECT_EQ(w.correspondents().friends.size(), 10); // a read without a visit brings no one
    w.markMailVisited();
    pass(seconds(1));
    EXPECT_EQ(w.correspondents().friends.first().id, u"user-leo");
    EXPECT_EQ(w.pendingInvites().first().used, 1);
}

TEST_F(MockWorldVisitsTest, AReactionArmsItsDeadline)
{
    for (const MockScenario scenario : kAllScenarios) {
        if (scenario == MockScenario::newcomer)
            continue;
        SCOPED_TRACE(scenarioName(scenario).toStdString());
        MockWorld w = world(scenario);
        // Without a hold a reaction archives nothing.
        ASSERT_FALSE(w.putReaction("lib-reply-001", Reaction::fire, std::nullopt)->archived);

        w.updateProfile(hold(24));
        const std::optional<LibraryShare> reacted = w.putReaction("lib-reply-001", Reaction::good, std::nullopt);
        EXPECT_FALSE(reacted->archived);
        pass(hours(23));
        EXPECT_TRUE(idsOf(w.library()).contains("lib-reply-001"));
        pass(hours(1));
        EXPECT_FALSE(idsOf(w.library()).contains("lib-reply-001"));
        EXPECT_TRUE(idsOf(w.library({.archived = true})).contains("lib-reply-001"));

        // With a hold of 0 the reaction's answer is already archived.
        w.updateProfile(hold(0));
        EXPECT_TRUE(w.putReaction("lib-reply-002", Reaction::good, std::nullopt)->archived);
    }
}

TEST_F(MockWorldVisitsTest, ANewHoldRearmsEveryLiveReactedShare)
{
    MockWorld w = world();
    const QStringList reactedLive{"lib-010",       "lib-011",       "lib-012", "lib-013",
                                  "lib-reply-001", "lib-reply-002", "lib-020", "lib-021"};

    // 72 hours: the shares reacted to 92 hours and 11 days ago go at the next read.
    w.updateProfile(hold(72));
    QStringList archive = idsOf(w.library({.archived = true}));
    EXPECT_TRUE(archive.contains("lib-013") && archive.contains("lib-021"));
    EXPECT_EQ(archive.size(), 4);
    pass(hours(2)); // "lib-012" was reacted to 70 hours ago: at its deadline now
    EXPECT_TRUE(idsOf(w.library({.archived = true})).contains("lib-012"));
    EXPECT_EQ(w.library({.archived = true}).size(), 5);

    // Clearing the hold keeps every share where it is, now and later.
    w.updateProfile(hold(std::nullopt));
    pass(days(30));
    EXPECT_EQ(w.library({.archived = true}).size(), 5);
    EXPECT_FALSE(w.putReaction("lib-001", Reaction::good, std::nullopt)->archived);
    pass(days(30));
    EXPECT_TRUE(idsOf(w.library()).contains("lib-001"));

    // A hold of 0 archives every live reacted share at the next read, and nothing unreacted.
    MockWorld zero = world();
    zero.updateProfile(hold(0));
    QStringList swept = idsOf(zero.library({.archived = true}));
    for (const QString& id : reactedLive)
        EXPECT_TRUE(swept.contains(id)) << id.toStdString();
    EXPECT_EQ(swept.size(), reactedLive.size() + 2);
    EXPECT_EQ(zero.library().size(), 7);
}

TEST_F(MockWorldVisitsTest, HandChoicesAndResetsCancelTheDeadline)
{
    MockWorld w = world();
    w.updateProfile(hold(24));
    struct Case {
        const char* what;
        std::function<void(MockWorld&)> cancel;
    };
    const Case cases[] = {
        {"un-archiving a live share", [](MockWorld& m) { m.updateShare("lib-001", std::nullopt, false); }},
        {"removing the reaction", [](MockWorld& m) { m.deleteReaction("lib-001"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(w.putReaction("lib-001", Reaction::good, std::nullopt));
        c.cancel(w);
        pass(hours(25));
        EXPECT_TRUE(idsOf(w.library()).contains("lib-001"));
    }

    // Archiving by hand and bringing the share back does not re-arm; a new reaction does.
    ASSERT_TRUE(w.putReaction("lib-001", Reaction::good, std::nullopt));
    w.updateShare("lib-001", std::nullopt, true);
    w.updateShare("lib-001", std::nullopt, false);
    pass(hours(25));
    EXPECT_TRUE(idsOf(w.library()).contains("lib-001"));
    w.putReaction("lib-001", Reaction::fire, std::nullopt);
    pass(hours(24));
    EXPECT_FALSE(idsOf(w.library()).contains("lib-001"));

    // Listening is no hand choice of the archive: the deadline stands.
    ASSERT_TRUE(w.putReaction("lib-002", Reaction::good, std::nullopt));
    w.updateShare("lib-002", true);
    pass(hours(24));
    EXPECT_FALSE(idsOf(w.library()).contains("lib-002"));
}

} // namespace
} // namespace qb
