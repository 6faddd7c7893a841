#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_catalog_rows.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "features/profile/models/profile_rules.h"
#include "support/fake_time.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qb {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

constexpr MockScenario kScenarios[] = {MockScenario::lived, MockScenario::newcomer, MockScenario::quiet,
                                       MockScenario::resolving, MockScenario::moderated};

class MockSeedsTest : public ::testing::Test {
protected:
    MockSeeds seeds(MockScenario scenario) const { return MockSeeds::of(scenario, time); }
    Timestamp now() const { return time.now().toLocal(); }
    Timestamp ago(std::chrono::microseconds span) const { return now().plusMicros(-span.count()); }

    static QStringList idsOf(const auto& items)
    {
        QStringList ids;
        for (const auto& item : items)
            ids.append(item.id);
        return ids;
    }

    static const LibraryShare& share(const MockSeeds& seeds, QStringView id)
    {
        const auto found = std::find_if(seeds.libraryShares.cbegin(), seeds.libraryShares.cend(),
                                        [&](const LibraryShare& share) { return share.id == id; });
        if (found == seeds.libraryShares.cend())
            throw std::out_of_range("no such share");
        return *found;
    }

    static const MockOutboxLetter& letter(const MockSeeds& seeds, QStringView id)
    {
        const auto found = std::find_if(seeds.outbox.cbegin(), seeds.outbox.cend(),
                                        [&](const MockOutboxLetter& letter) { return letter.id == id; });
        if (found == seeds.outbox.cend())
            throw std::out_of_range("no such letter");
        return *found;
    }

    FakeTime time;
};

TEST_F(MockSeedsTest, CountsOfEveryScenario)
{
    struct Case {
        MockScenario scenario;
        qsizetype friends, outbox, library, unanswered, simulated, blocked, neverReady, failed;
        bool lastfm;
        bool visitedNow;
    };
    const Case cases[] = {
        {MockScenario::lived, 10, 12, 17, 7, 3, 1, 0, 0, false, false},
        {MockScenario::newcomer, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {MockScenario::quiet, 10, 8, 10, 0, 3, 1, 0, 0, true, true},
        {MockScenario::resolving, 10, 12, 17, 7, 3, 1, 2, 1, false, false},
        {MockScenario::moderated, 10, 12, 17, 7, 3, 1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toName(c.scenario).toStdString());
        const MockSeeds s = seeds(c.scenario);
        EXPECT_EQ(s.friendsDirectory.size(), c.friends);
        EXPECT_EQ(s.outbox.size(), c.outbox);
        EXPECT_EQ(s.libraryShares.size(), c.library);
        EXPECT_EQ(std::count_if(s.libraryShares.cbegin(), s.libraryShares.cend(),
                                [](const LibraryShare& share) { return !share.reaction && !share.listened; }),
                  c.unanswered);
        EXPECT_EQ(s.librarySimulatedShares.size(), c.simulated);
        EXPECT_EQ(s.blockedIds.size(), c.blocked);
        EXPECT_EQ(s.neverReadyIds.size(), c.neverReady);
        EXPECT_EQ(s.failedMediaIds.size(), c.failed);
        EXPECT_EQ(s.lastfmUsername.has_value(), c.lastfm);
        EXPECT_EQ(s.mailLastVisitedAt == now(), c.visitedNow);
        EXPECT_EQ(s.me.id, u"me");
    }
}

TEST_F(MockSeedsTest, BuiltTwiceWithTheSameClockTheyAreEqual)
{
    for (MockScenario scenario : kScenarios) {
        SCOPED_TRACE(toName(scenario).toStdString());
        EXPECT_EQ(seeds(scenario), seeds(scenario));
    }
    // Built an hour later, every time moves with the clock.
    const MockSeeds before = seeds(MockScenario::lived);
    time.setNow(time.now().plusMicros(3'600'000'000));
    const MockSeeds after = seeds(MockScenario::lived);
    EXPECT_NE(before, after);
    EXPECT_EQ(after.me.createdAt, before.me.createdAt.plusMicros(3'600'000'000));
    EXPECT_EQ(after.outbox.first().sentAt, before.outbox.first().sentAt.plusMicros(3'600'000'000));
}

TEST_F(MockSeedsTest, LivedPeopleAndProfile)
{
    const MockSeeds lived = seeds(MockScenario::lived);
    const QList<MockFriend>& friends = lived.friendsDirectory;
    const std::chrono::microseconds friendsFor[] = {days(124), days(87), days(41), days(19), days(64),
                                                    days(33),  days(52), days(26), days(11), hours(14)};
    for (qsizetype i = 0; i < friends.size(); ++i) {
        const MockFriend& entry = friends[i];
        SCOPED_TRACE(entry.id.toStdString());
        EXPECT_EQ(entry.becameFriendsAt, ago(friendsFor[i]));
        EXPECT_EQ(entry.id, QStringLiteral("user-") + entry.name.toLower());
        EXPECT_TRUE(MockCatalog::avatarFor(entry.id));
        EXPECT_FALSE(ProfileRules::checkUsername(entry.username));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z.]{8,11}$")).match(entry.username).hasMatch());
    }
    EXPECT_EQ(lived.blockedIds, QSet<QString>{friends[6].id});
    // Friend 10 joined after the last mail visit.
    EXPECT_TRUE(friends[9].becameFriendsAt.isAfter(lived.mailLastVisitedAt));
    EXPECT_EQ(lived.mailLastVisitedAt, ago(hours(30)));

    const UserProfile& me = lived.me;
    EXPECT_EQ(me.username, u"you");
    EXPECT_EQ(me.name, u"You");
    EXPECT_EQ(me.avatarUrl, MockCatalog::avatarFor(friends[0].id));
    EXPECT_EQ(me.createdAt, ago(days(120)));
    EXPECT_EQ(me.updatedAt, ago(days(3)));
    EXPECT_FALSE(me.primaryPlatformId || me.libraryAutoArchiveAfterHours || me.avatarRemoved || me.nameRemoved);
}

TEST_F(MockSeedsTest, LivedLettersSharesAndReplyChains)
{
    const MockSeeds lived = seeds(MockScenario::lived);
    EXPECT_EQ(idsOf(lived.outbox),
              QStringList({"sent-001", "sent-011", "sent-002", "sent-003", "sent-012", "sent-004", "sent-005",
                           "sent-006", "sent-007", "sent-008", "sent-009", "sent-010"}));
    EXPECT_EQ(idsOf(lived.libraryShares),
              QStringList({"lib-001", "lib-002", "lib-003", "lib-album-001", "lib-004", "lib-self-001", "lib-self-002",
                           "lib-010", "lib-011", "lib-012", "lib-013", "lib-reply-001", "lib-reply-002", "lib-020",
                           "lib-021", "lib-030", "lib-031"}));
    EXPECT_EQ(idsOf(lived.librarySimulatedShares), QStringList({"lib-sim-001", "lib-sim-002", "lib-sim-003"}));

    const MockOutboxLetter& first = letter(lived, u"sent-001");
    EXPECT_EQ(first.media, Media(MockCatalog::trackAt(1)));
    EXPECT_EQ(first.sentTo, MockCatalog::refFor(lived.friendsDirectory[1].id, lived.friendsDirectory[1].name));
    EXPECT_EQ(first.sentAt, ago(days(2)));
    EXPECT_EQ(first.vibe, Vibe::peacefulness);
    ASSERT_TRUE(first.friendReaction);
    EXPECT_EQ(first.friendReaction->type, Reaction::fire);
    EXPECT_EQ(first.friendReaction->reactedAt, ago(hours(1)));
    EXPECT_TRUE(first.friendReaction->message);
    EXPECT_EQ(letter(lived, u"sent-012").media, Media(MockCatalog::albumAt(2)));
    EXPECT_EQ(letter(lived, u"sent-010").archivedAt, ago(days(21)));
    for (const MockOutboxLetter& sent : lived.outbox)
        EXPECT_FALSE(sent.noteRemoved || sent.awaitingInviteId) << sent.id.toStdString();

    // friend 2: sent-001 (track 1) <- lib-reply-001 (track 17) <- sent-011 (track 27).
    const LibraryShare& reply = share(lived, u"lib-reply-001");
    EXPECT_EQ(reply.media, Media(MockCatalog::trackAt(17)));
    EXPECT_EQ(reply.replyTo, (ReplyReference{"sent-001", MockCatalog::trackAt(1).name}));
    EXPECT_EQ(letter(lived, u"sent-011").media, Media(MockCatalog::trackAt(27)));
    EXPECT_EQ(lived.sentReplyLinks,
              (QHash<QString, MockSentReplyLink>{{"sent-011", {"lib-reply-001", *MockCatalog::trackAt(17).name}}}));
    EXPECT_EQ(share(lived, u"lib-reply-002").replyTo, (ReplyReference{"sent-002", MockCatalog::trackAt(2).name}));

    const auto fromMe =
        std::count_if(lived.libraryShares.cbegin(), lived.libraryShares.cend(),
                      [](const LibraryShare& s) { return s.from == MockSeeds::owner() && !s.reaction && !s.listened; });
    EXPECT_EQ(fromMe, 2);
    EXPECT_EQ(MockSeeds::owner(), (CorrespondentRef{"me", "You", std::nullopt, false}));
    const LibraryShare& gone = share(lived, u"lib-021");
    EXPECT_TRUE(gone.from.deleted);
    EXPECT_FALSE(gone.from.name);
    EXPECT_EQ(gone.from.id, u"user-gone");
    EXPECT_EQ(share(lived, u"lib-album-001").media, Media(MockCatalog::albumAt(1)));
    EXPECT_EQ(share(lived, u"lib-013").reactedAt, ago(hours(92)));
    for (const LibraryShare& s : lived.libraryShares) {
        EXPECT_FALSE(s.reactionMessage || s.noteRemoved || s.reactionMessageRemoved) << s.id.toStdString();
        EXPECT_EQ(s.archived, s.id == u"lib-030" || s.id == u"lib-031") << s.id.toStdString();
    }
    for (const LibraryShare& s : lived.librarySimulatedShares)
        EXPECT_TRUE(s.receivedAt == now() && !s.reaction && !s.listened && !s.archived);
}

TEST_F(MockSeedsTest, QuietKeepsOnlyAnsweredHistory)
{
    const MockSeeds lived = seeds(MockScenario::lived);
    const MockSeeds quiet = seeds(MockScenario::quiet);
    EXPECT_EQ(idsOf(quiet.outbox), QStringList({"sent-001", "sent-002", "sent-012", "sent-004", "sent-005", "sent-008",
                                                "sent-009", "sent-010"}));
    EXPECT_TRUE(quiet.sentReplyLinks.isEmpty());
    for (const LibraryShare& s : quiet.libraryShares)
        EXPECT_TRUE(s.reaction) << s.id.toStdString();
    EXPECT_EQ(quiet.libraryShares.first().id, u"lib-010");
    for (const MockFriend& entry : quiet.friendsDirectory)
        EXPECT_TRUE(entry.becameFriendsAt.isBefore(ago(days(7)))) << entry.id.toStdString();
    EXPECT_EQ(quiet.friendsDirectory[9].becameFriendsAt, ago(days(9)));
    EXPECT_EQ(quiet.friendsDirectory[8].becameFriendsAt, lived.friendsDirectory[8].becameFriendsAt);
    EXPECT_EQ(quiet.me.avatarUrl, MockCatalogRows::spareAvatar());
    EXPECT_EQ(quiet.me.primaryPlatformId, u"SPOTIFY");
    EXPECT_EQ(quiet.lastfmUsername, u"you");
    EXPECT_EQ(quiet.blockedIds, lived.blockedIds);
    EXPECT_EQ(quiet.librarySimulatedShares, lived.librarySimulatedShares);
}

TEST_F(MockSeedsTest, ResolvingAndModeratedChangeOnlyTheirMarks)
{
    const MockSeeds lived = seeds(MockScenario::lived);
    MockSeeds resolving = seeds(MockScenario::resolving);
    EXPECT_EQ(resolving.neverReadyIds,
              (QSet<QString>{letter(lived, u"sent-011").media.id(), share(lived, u"lib-001").media.id()}));
    EXPECT_EQ(resolving.neverReadyIds, (QSet<QString>{MockCatalog::trackAt(11).id, MockCatalog::trackAt(27).id}));
    EXPECT_EQ(resolving.failedMediaIds, QSet<QString>{share(lived, u"lib-003").media.id()});
    resolving.neverReadyIds.clear();
    resolving.failedMediaIds.clear();
    EXPECT_EQ(resolving, lived);

    const MockSeeds moderated = seeds(MockScenario::moderated);
    EXPECT_EQ(moderated.me.name, u"you");
    EXPECT_EQ(moderated.me.nameRemoved, ModerationRule::impersonation);
    EXPECT_FALSE(moderated.me.avatarUrl);
    EXPECT_EQ(moderated.me.avatarRemoved, ModerationRule::infringement);

    const MockOutboxLetter& rebuilt = letter(moderated, u"sent-007");
    MockOutboxLetter expectedLetter = letter(lived, u"sent-007");
    ASSERT_TRUE(expectedLetter.note);
    expectedLetter.note.reset();
    expectedLetter.noteRemoved = ModerationRule::spam;
    EXPECT_EQ(rebuilt, expectedLetter);

    EXPECT_FALSE(share(moderated, u"lib-013").note);
    EXPECT_EQ(share(moderated, u"lib-013").noteRemoved, ModerationRule::harassment);
    EXPECT_FALSE(share(moderated, u"lib-011").reactionMessage);
    EXPECT_EQ(share(moderated, u"lib-011").reactionMessageRemoved, ModerationRule::spam);

    // Everything else is the lived data.
    MockSeeds rest = moderated;
    rest.me = lived.me;
    for (MockOutboxLetter& sent : rest.outbox) {
        if (sent.id == u"sent-007")
            sent = letter(lived, u"sent-007");
    }
    for (LibraryShare& s : rest.libraryShares) {
        if (s.id == u"lib-013" || s.id == u"lib-011")
            s = share(lived, s.id);
    }
    EXPECT_EQ(rest, lived);
}

TEST_F(MockSeedsTest, NewcomerAndTheNeverTime)
{
    const MockSeeds newcomer = seeds(MockScenario::newcomer);
    EXPECT_EQ(newcomer.me.createdAt, ago(minutes(5)));
    EXPECT_EQ(newcomer.me.updatedAt, ago(minutes(5)));
    EXPECT_FALSE(newcomer.me.avatarUrl);
    EXPECT_TRUE(newcomer.friendsDirectory.isEmpty() && newcomer.outbox.isEmpty() && newcomer.sentReplyLinks.isEmpty());

    const Timestamp never = MockSeeds::never();
    EXPECT_FALSE(never.utc);
    EXPECT_EQ(never.toDateTime(), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
}

TEST_F(MockSeedsTest, SeedsSerialiseThroughTheModelWriters)
{
    for (MockScenario scenario : kScenarios) {
        SCOPED_TRACE(toName(scenario).toStdString());
        const MockSeeds s = seeds(scenario);
        EXPECT_EQ(UserProfile::fromJson(s.me.toJson()).toJson(), s.me.toJson());
        for (const QList<LibraryShare>& shares : {s.libraryShares, s.librarySimulatedShares}) {
            for (const LibraryShare& original : shares) {
                EXPECT_FALSE(original.receivedAt.utc);
                EXPECT_EQ(LibraryShare::fromJson(original.toJson()), original) << original.id.toStdString();
            }
        }
        for (const MockOutboxLetter& sent : s.outbox) {
            EXPECT_FALSE(sent.sentAt.utc);
            EXPECT_EQ(Media::fromJson(sent.media.toJson()), sent.media);
            EXPECT_EQ(CorrespondentRef::fromJson(sent.sentTo.toJson()), sent.sentTo);
        }
    }
}

} // namespace
} // namespace qb
