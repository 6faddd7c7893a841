/*
 * Builds seeded worlds through the fixture and compares what the read calls return with fixed ids,
 * counts and times. The expected values repeat the seed, so a change to one seeded letter can
 * break several tests here at once. Most lists are compared whole, which pins their order as well
 * as their content. A few tests first change the world by sending, reacting or blocking, then read
 * again to see the change in each affected view. Tests that need a later moment move the fixture's
 * clock with pass, while ago and now give the expected timestamps.
 */
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "mock_world_fixture.h"

namespace qb {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

using MockWorldReadsTest = MockWorldTest;

// Checks the two halves of the library, live and archived, for each scenario. The default query
// returns just the live half, and archived = true returns just the other one, so lived gives 15
// letters first and then the 2 archived ids.
TEST_F(MockWorldReadsTest, LibraryHalvesOfEveryScenario)
{
    struct Case {
        MockScenario scenario;
        qsizetype live;
        const char* newest; // nullptr: nothing live
        QStringList archive;
    };
    const QStringList archived{"lib-030", "lib-031"};
    const Case cases[] = {
        {MockScenario::lived, 15, "lib-001", archived},      {MockScenario::newcomer, 0, nullptr, {}},
        {MockScenario::quiet, 8, "lib-reply-001", archived}, {MockScenario::resolving, 15, "lib-001", archived},
        {MockScenario::moderated, 15, "lib-001", archived},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(scenarioName(c.scenario).toStdString());
        MockWorld w = world(c.scenario);
        const QList<LibraryShare> live = w.library();
        // The ASSERT ends the test on a wrong count, so first() below is not reached with an
        // unexpectedly empty list. Qt does not allow first() on an empty list, which is also why
        // the newcomer row carries a null newest id.
        ASSERT_EQ(live.size(), c.live);
        if (c.newest) {
            EXPECT_EQ(live.first().id, QString::fromLatin1(c.newest));
        }
        EXPECT_EQ(idsOf(w.library({.archived = true})), c.archive);
    }
}

TEST_F(MockWorldReadsTest, LibraryFiltersAndSorts)
{
    MockWorld w = world();
    struct Case {
        const char* what;
        LibraryQuery query;
        QStringList ids;
    };
    // Each query sets only the fields under test and leaves the rest at their defaults, which mean
    // live letters, newest first. Designated initializers must follow the declaration order of
    // LibraryQuery, so keep that order when adding a row. The status rows complement each other:
    // Theo's three live letters split into one without a reaction and two with one.
    const Case cases[] = {
        {"title, any case", {.q = "PAPER"}, {"lib-010"}},
        {"artist by text", {.q = "okafor"}, {"lib-001"}},
        {"title and artist joined by one space", {.q = "lanterns juniper"}, {"lib-010"}},
        {"letters to self", {.from = {"me"}}, {"lib-self-001", "lib-self-002"}},
        {"one friend", {.from = {"user-nora"}}, {"lib-001", "lib-010", "lib-reply-002", "lib-013"}},
        {"sender ids match exactly", {.from = {"User-Nora"}}, {}},
        {"a deleted account", {.from = {"user-gone"}}, {"lib-021"}},
        {"artist in another case", {.artist = {"x", "SUNNY OKAFOR"}}, {"lib-001"}},
        {"artist must match whole", {.artist = {"sunny"}}, {}},
        {"one vibe", {.vibes = {Vibe::power}}, {"lib-001", "lib-003"}},
        {"any of the vibes", {.vibes = {Vibe::joy, Vibe::tension}}, {"lib-self-001", "lib-012"}},
        {"not played",
         {.status = LibraryStatusFilter::notPlayed},
         {"lib-001", "lib-self-001", "lib-002", "lib-003", "lib-album-001", "lib-004", "lib-self-002"}},
        {"no reaction from one friend",
         {.from = {"user-theo"}, .status = LibraryStatusFilter::noReaction},
         {"lib-album-001"}},
        {"reacted from one friend",
         {.from = {"user-theo"}, .status = LibraryStatusFilter::reacted},
         {"lib-reply-001", "lib-011"}},
        {"oldest first",
         {.from = {"user-nora"}, .descending = false},
         {"lib-013", "lib-reply-002", "lib-010", "lib-001"}},
        {"archive, oldest first", {.archived = true, .descending = false}, {"lib-031", "lib-030"}},
        {"archive by friend", {.archived = true, .from = {"user-theo"}}, {"lib-030"}},
    };
    // All queries run against one world, so a row also relies on the reads before it having left
    // the letters unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idsOf(w.library(c.query)), c.ids);
    }
    // With no filter, ascending order must turn the whole live half around: "lib-001", first in
    // the default order, is now last.
    const QList<LibraryShare> oldestFirst = w.library({.descending = false});
    EXPECT_EQ(oldestFirst.first().id, u"lib-021");
    EXPECT_EQ(oldestFirst.last().id, u"lib-001");
}

// A block has to act as a filter over kept data, not as a deletion. The snapshots taken before the
// block are compared in full after the unblock, so losing a letter, its reaction or its place in
// the order would fail the test.
TEST_F(MockWorldReadsTest, BlockHidesLettersEverywhereAndUnblockBringsThemBack)
{
    MockWorld w = world();
    // The reaction is added before the snapshots so that they hold something written after
    // seeding. A world that rebuilt Theo's letters from the seed on unblock would lose it and no
    // longer match.
    ASSERT_TRUE(w.putReaction("lib-album-001", Reaction::fire, QStringLiteral("Loved it")));
    const QList<LibraryShare> live = w.library();
    const QList<LibraryShare> archive = w.library({.archived = true});
    const QList<ConversationItem> thread = w.conversation("user-theo");

    ASSERT_TRUE(w.block("user-theo").entry);
    // Theo's live letters are "lib-album-001", "lib-reply-001" and "lib-011", so the count drops
    // by 3. His archived "lib-030" goes too, which leaves "lib-031" alone in the archive.
    EXPECT_EQ(w.library().size(), live.size() - 3);
    EXPECT_EQ(idsOf(w.library({.archived = true})), QStringList{"lib-031"});
    EXPECT_TRUE(w.conversation("user-theo").isEmpty());
    EXPECT_FALSE(idsOf(w.correspondents().friends).contains("user-theo"));

    ASSERT_TRUE(w.unblock("user-theo"));
    EXPECT_EQ(w.library(), live);
    EXPECT_EQ(w.library({.archived = true}), archive);
    EXPECT_EQ(w.conversation("user-theo"), thread);
}

TEST_F(MockWorldReadsTest, CorrespondentsOfEveryScenario)
{
    // order lists the friends as the book returns them, and fresh names those among them marked
    // new, in the same order. selfSent and selfNew describe the separate self row, which is not
    // part of friends.
    struct Case {
        MockScenario scenario;
        QStringList order;
        QStringList fresh;
        qint64 selfSent;
        bool selfNew;
    };
    const QStringList livedOrder{"user-nora", "user-theo",  "user-maya", "user-oscar", "user-jonas",
                                 "user-kai",  "user-felix", "user-iris", "user-ruby"};
    const QStringList livedNew{"user-nora",  "user-theo", "user-maya", "user-oscar",
                               "user-jonas", "user-kai",  "user-felix"};
    // The resolving and moderated scenarios reuse the lived expectations, since neither changes
    // who is listed, who is new or what was sent to self. The quiet scenario keeps the same nine
    // friends but in another order and with nobody new.
    const Case cases[] = {
        {MockScenario::lived, livedOrder, livedNew, 2, true},
        {MockScenario::newcomer, {}, {}, 0, false},
        {MockScenario::quiet,
         {"user-theo", "user-nora", "user-felix", "user-iris", "user-kai", "user-ruby", "user-jonas", "user-oscar",
          "user-maya"},
         {},
         0,
         false},
        {MockScenario::resolving, livedOrder, livedNew, 2, true},
        {MockScenario::moderated, livedOrder, livedNew, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(scenarioName(c.scenario).toStdString());
        MockWorld w = world(c.scenario);
        const CorrespondentsResponse book = w.correspondents();
        EXPECT_EQ(idsOf(book.friends), c.order);
        // Collecting ids in row order lets a single comparison check both which friends are new
        // and where they stand.
        QStringList fresh;
        for (const Correspondent& row : book.friends) {
            if (row.isNew)
                fresh.append(row.id);
            EXPECT_FALSE(row.isSelf);
            EXPECT_EQ(row.avatarUrl, MockCatalog::avatarFor(row.id));
        }
        EXPECT_EQ(fresh, c.fresh);

        // The self row exists in every scenario, even for the newcomer with no friends. Its names
        // are fixed, its friendship date is the zero timestamp, and just its first count, its new
        // mark and its last event depend on letters sent to self.
        const Correspondent& self = book.self;
        EXPECT_EQ(self.id, u"me");
        EXPECT_EQ(self.username, u"you");
        EXPECT_EQ(self.name, u"You");
        EXPECT_EQ(self.avatarUrl, std::nullopt);
        EXPECT_TRUE(self.isSelf);
        EXPECT_EQ(self.becameFriendsAt, Timestamp::fromMicros(0, false));
        EXPECT_EQ(self.waitingCount, 0);
        EXPECT_FALSE(self.isPinned);
        EXPECT_EQ(self.stats, (CorrespondentStats{c.selfSent, 0, 0}));
        EXPECT_EQ(self.isNew, c.selfNew);
        // A last event must be present exactly when something was sent to self: 2 letters in the
        // lived world give one, 0 in the quiet world give none.
        EXPECT_EQ(self.lastEvent.has_value(), c.selfSent > 0);
    }
}

TEST_F(MockWorldReadsTest, CorrespondentRowsCountLettersAndPickTheLatestEvent)
{
    MockWorld w = world();
    const CorrespondentsResponse book = w.correspondents();

    const Correspondent& theo = byId(book.friends, u"user-theo");
    EXPECT_EQ(theo.username, u"theo.tempo");
    EXPECT_EQ(theo.name, u"Theo");
    EXPECT_EQ(theo.becameFriendsAt, ago(days(87)));
    EXPECT_EQ(theo.waitingCount, 1); // "sent-011"
    // The three numbers cover the archive too: Theo has three live letters and the archived
    // "lib-030", which makes 4. Together with the 4 letters sent to him they account for the 8
    // items in his conversation. One of those sent still waits, so 3 have his reaction.
    EXPECT_EQ(theo.stats, (CorrespondentStats{4, 4, 3}));
    EXPECT_EQ(theo.lastEvent, (CorrespondentEvent{CorrespondentEventKind::reacted, MockCatalog::trackAt(1).name,
                                                  MediaKind::track, Reaction::fire, ago(hours(1))}));

    const Correspondent& nora = byId(book.friends, u"user-nora");
    EXPECT_EQ(nora.stats, (CorrespondentStats{4, 4, 3}));
    EXPECT_EQ(nora.lastEvent, (CorrespondentEvent{CorrespondentEventKind::sentYouTrack, MockCatalog::trackAt(11).name,
                                                  MediaKind::track, std::nullopt, ago(minutes(15))}));

    // Kai has exchanged no letters, so the latest event falls back to the friendship itself. It
    // has no media name, media kind or reaction, and the counts stay at their defaults.
    const Correspondent& kai = byId(book.friends, u"user-kai");
    EXPECT_EQ(kai.lastEvent, (CorrespondentEvent{CorrespondentEventKind::joined, std::nullopt, std::nullopt,
                                                 std::nullopt, ago(hours(14))}));
    EXPECT_EQ(kai.stats, CorrespondentStats{});

    EXPECT_EQ(book.self.lastEvent,
              (CorrespondentEvent{CorrespondentEventKind::sentYouTrack, MockCatalog::trackAt(15).name, MediaKind::track,
                                  std::nullopt, ago(hours(1))}));
}

TEST_F(MockWorldReadsTest, EventsNameMediaAsReadsShowIt)
{
    MockWorld resolving = world(MockScenario::resolving);
    // lastEvent is copied out because the response is a temporary that is gone after this
    // statement; a reference into it would dangle.
    const std::optional<CorrespondentEvent> nora = byId(resolving.correspondents().friends, u"user-nora").lastEvent;
    EXPECT_EQ(nora->mediaName, std::nullopt); // "lib-001" never turns ready
    EXPECT_EQ(nora->mediaKind, MediaKind::track);

    MockWorld w = world();
    // Moving the clock separates the time of sending from the time the world was made, so the
    // event below can match now() only if it took the time of the send.
    pass(minutes(1));
    w.sendFromComposer({.mediaId = MockCatalog::albumAt(2).id, .toSelf = true});
    const Correspondent self = w.correspondents().self;
    // The two seeded letters to self plus this one make 3. The event kind stays sentYouTrack even
    // for an album, and only mediaKind tells the two apart.
    EXPECT_EQ(self.stats.sentCount, 3);
    EXPECT_EQ(self.lastEvent, (CorrespondentEvent{CorrespondentEventKind::sentYouTrack, MockCatalog::albumAt(2).name,
                                                  MediaKind::album, std::nullopt, now()}));
}

TEST_F(MockWorldReadsTest, ConversationsWithReplyRoots)
{
    MockWorld w = world();
    const QList<ConversationItem> thread = w.conversation("user-theo");
    ASSERT_EQ(thread.size(), 8);
    EXPECT_EQ(idsOf(thread.first(3)), (QStringList{"sent-011", "lib-album-001", "lib-reply-001"}));
    // Compares neighbours only, which is enough to prove the whole thread runs newest first. Equal
    // timestamps are accepted.
    for (qsizetype i = 1; i < thread.size(); ++i)
        EXPECT_FALSE(thread.at(i).timestamp.isAfter(thread.at(i - 1).timestamp));

    const ConversationItem& answer = byId(thread, u"sent-011");
    EXPECT_EQ(answer.direction, ConversationDirection::sent);
    // replyTo names the letter answered directly, while rootId names the start of the thread. Here
    // "sent-011" answers "lib-reply-001", which answers "sent-001", so the two fields differ.
    EXPECT_EQ(answer.replyTo, (ReplyReference{"lib-reply-001", MockCatalog::trackAt(17).name}));
    EXPECT_EQ(answer.rootId, u"sent-001");
    EXPECT_EQ(answer.reaction, std::nullopt);

    const ConversationItem& reply = byId(thread, u"lib-reply-001");
    EXPECT_EQ(reply.direction, ConversationDirection::received);
    EXPECT_EQ(reply.rootId, u"sent-001"); // a first-level reply's root is its parent
    EXPECT_EQ(reply.reaction, Reaction::good);

    // A letter that answers nothing has no root at all; it does not name itself.
    const ConversationItem& first = byId(thread, u"sent-001");
    EXPECT_EQ(first.rootId, std::nullopt);
    EXPECT_EQ(first.reaction, Reaction::fire);
    EXPECT_EQ(first.reactionMessage, u"On repeat all morning!");
    EXPECT_EQ(first.timestamp, ago(days(2)));

    const QList<ConversationItem> own = w.conversation("me");
    EXPECT_EQ(idsOf(own), (QStringList{"lib-self-001", "lib-self-002"}));
    for (const ConversationItem& item : own)
        EXPECT_EQ(item.direction, ConversationDirection::sent);

    // An unknown id and a blocked friend both give an empty list, so a caller cannot tell them
    // apart from this result.
    EXPECT_TRUE(w.conversation("user-nobody").isEmpty());
    EXPECT_TRUE(w.conversation("user-lena").isEmpty()); // blocked

    MockWorld moderated = world(MockScenario::moderated);
    EXPECT_EQ(byId(moderated.conversation("user-felix"), u"sent-007").noteRemoved, ModerationRule::spam);
    EXPECT_EQ(byId(moderated.conversation("user-theo"), u"lib-011").reactionMessageRemoved, ModerationRule::spam);
}

// Replies can form chains of any length, or even loops, so the search for a root must stop after a
// fixed number of steps. A chain longer than the limit reports the letter where the walk stopped,
// not the true start.
TEST_F(MockWorldReadsTest, ReplyRootWalkIsBounded)
{
    MockWorld w = world(MockScenario::newcomer);
    const QString track = MockCatalog::trackAt(1).id;
    // A chain of 40 letters to self, each answering the one before; the first answers a letter the world
    // does not hold, which is therefore the root.
    w.sendFromComposer({.mediaId = track, .toSelf = true, .replyToShareId = "elsewhere"});
    // Composed ids count up from 1, so letter n can name letter n - 1 without reading the results
    // of earlier sends. Any other send added to this world before or inside the loop would shift
    // the numbers.
    for (int n = 2; n <= 40; ++n)
        w.sendFromComposer(
            {.mediaId = track, .toSelf = true, .replyToShareId = QStringLiteral("lib-composed-%1").arg(n - 1)});
    const QList<ConversationItem> chain = w.conversation("me");
    const auto rootOf = [&](int n) { return byId(chain, QStringLiteral("lib-composed-%1").arg(n)).rootId; };
    EXPECT_EQ(rootOf(1), u"elsewhere");
    // Letter 33 starts at its parent 32; 31 steps lead to letter 1 and the 32nd to "elsewhere".
    // Letter 34 starts at 33, so its 32 steps end at letter 1, and letter 40 starts at 39 and ends
    // at 7.
    EXPECT_EQ(rootOf(33), u"elsewhere"); // parent plus 32 steps reach it
    EXPECT_EQ(rootOf(34), u"lib-composed-1");
    EXPECT_EQ(rootOf(40), u"lib-composed-7");

    // Two letters answering each other: the walk ends.
    MockWorld cycle = world(MockScenario::newcomer);
    // The first letter names an id that does not exist until the next send creates it, which
    // closes the loop. The world accepts a reply to a letter it does not hold yet.
    cycle.sendFromComposer({.mediaId = track, .toSelf = true, .replyToShareId = "lib-composed-2"});
    cycle.sendFromComposer({.mediaId = track, .toSelf = true, .replyToShareId = "lib-composed-1"});
    const QList<ConversationItem> loop = cycle.conversation("me");
    // From its parent, letter 2, an even number of steps such as 32 comes back to letter 2. The
    // same holds the other way round for the second letter.
    EXPECT_EQ(byId(loop, u"lib-composed-1").rootId, u"lib-composed-2");
    EXPECT_EQ(byId(loop, u"lib-composed-2").rootId, u"lib-composed-1");
}

TEST_F(MockWorldReadsTest, BlocksNewestFirst)
{
    for (const MockScenario scenario : kAllScenarios) {
        SCOPED_TRACE(scenarioName(scenario).toStdString());
        const MockWorld w = world(scenario);
        const QList<BlockedUser> seeded = w.blocks();
        // The newcomer world starts without blocks; the other scenarios share one seeded block,
        // five days old.
        if (scenario == MockScenario::newcomer) {
            EXPECT_TRUE(seeded.isEmpty());
            continue;
        }
        EXPECT_EQ(seeded, (QList<BlockedUser>{
                              {"user-lena", "lena.lark", "Lena", MockCatalog::avatarFor(u"user-lena"), ago(days(5))}}));
    }
    MockWorld w = world();
    pass(minutes(1));
    ASSERT_TRUE(w.block("user-iris").entry);
    EXPECT_EQ(idsOf(w.blocks()), (QStringList{"user-iris", "user-lena"}));
}

TEST_F(MockWorldReadsTest, SendHistoryKeepsTheLatestLetterPerRecipient)
{
    MockWorld w = world();
    const QString track1 = MockCatalog::trackAt(1).id;
    // The seed already holds one send of this track, to Theo two days ago. The send below repeats
    // it, so his entry must be replaced and not doubled.
    EXPECT_EQ(w.sendHistory(track1), (QList<PreviousSend>{{MockCatalog::refFor("user-theo", "Theo"), ago(days(2))}}));

    pass(minutes(5));
    w.sendFromComposer({.mediaId = track1, .recipientIds = {"user-theo", "user-nora"}, .toNewPerson = true});
    const QList<PreviousSend> history = w.sendHistory(track1);
    ASSERT_EQ(history.size(), 2); // the letter waiting for an invite does not count
    // Both new letters carry the same time, so time alone cannot order them. Nora comes first
    // because she was the later recipient in the request.
    EXPECT_EQ(history.at(0).recipient.id, u"user-nora");
    EXPECT_EQ(history.at(1).recipient.id, u"user-theo");
    EXPECT_EQ(history.at(1).sentAt, now());

    EXPECT_TRUE(w.sendHistory("trk-nothing").isEmpty());
}

TEST_F(MockWorldReadsTest, Predicates)
{
    // The world is const here, so these checks can compile only while the predicates stay const. A
    // friend who is blocked stops counting as a friend, and the owner's own id never counts as
    // one.
    const MockWorld w = world();
    EXPECT_TRUE(w.isFriend("user-nora"));
    EXPECT_FALSE(w.isFriend("user-lena")); // blocked
    EXPECT_TRUE(w.isBlocked("user-lena"));
    EXPECT_FALSE(w.isFriend("user-nobody"));
    EXPECT_FALSE(w.isFriend("me"));

    // Username lookup ignores letter case: "NORA.NORTH" is found although it is given in capitals.
    EXPECT_TRUE(w.isUsernameTaken("NORA.NORTH"));
    EXPECT_TRUE(w.isUsernameTaken("lena.lark")); // blocked friends keep their names
    EXPECT_FALSE(w.isUsernameTaken("You"));      // the owner's own
    EXPECT_FALSE(w.isUsernameTaken("fresh.name"));
}

} // namespace
} // namespace qb
