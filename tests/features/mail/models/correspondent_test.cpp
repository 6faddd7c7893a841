/*
 * Checks the people in the mail list: reading and writing a correspondent with its last event and
 * counts, its small helpers, and the response that parts the user's own row from the friends.
 * Short builders make an input row and the full text it should be written as, so a case states
 * just the keys that matter to it. Forgiving keys fall back to defaults that are written out
 * again, and other bad values must fail with a message naming the key or the format.
 */
#include "features/mail/models/correspondents_response.h"
#include "support/model_test_support.h"
#include "json/format_error.h"

namespace qb {
namespace {

// Fills the optional keys too. The two times differ in precision on purpose: whole milliseconds
// are written with three digits, .789Z, and anything finer with six, .000001Z.
const std::string kFriend =
    R"({"id":"p1","username":"pat","name":"Pat","avatarUrl":"https://a/p.jpg","isSelf":false,)"
    R"("becameFriendsAt":"2024-03-10T12:34:56.789Z","lastEvent":{"kind":"reacted","mediaName":"Song","mediaKind":"track",)"
    R"("reaction":"fire","timestamp":"2024-03-11T08:00:00.000001Z"},"waitingCount":2,"isNew":true,"isPinned":true,)"
    R"("stats":{"sentCount":3,"receivedCount":4,"reactionsCount":5}})";
// The own row has no becameFriendsAt, and the round trip expects none to be added. Its empty name
// is valid, since the key is present.
const std::string kSelf =
    R"({"id":"me","username":"ann","name":"","isSelf":true,"waitingCount":0,"isNew":false,"isPinned":false,)"
    R"("stats":{"sentCount":0,"receivedCount":0,"reactionsCount":0}})";
const std::string kZeroStats = R"("stats":{"sentCount":0,"receivedCount":0,"reactionsCount":0})";
// The date a friend row gets when its own is missing, null or unreadable.
const std::string kEpoch = R"("becameFriendsAt":"1970-01-01T00:00:00.000Z")";

// The extra keys must be empty or start with a comma, as they follow the name directly.
std::string row(const std::string& extra)
{
    return R"({"id":"p","username":"pat","name":"Pat")" + extra + "}";
}

// The middle part starts without a comma and must hold the friendship date, optionally followed by
// the last event, because that is where the writer puts them.
std::string written(const std::string& middle, const std::string& stats = kZeroStats)
{
    return R"({"id":"p","username":"pat","name":"Pat","isSelf":false,)" + middle +
           R"(,"waitingCount":0,"isNew":false,"isPinned":false,)" + stats + "}";
}

class CorrespondentModels : public LocalZoneTest {};

TEST_F(CorrespondentModels, WriteBackWhatTheyReadByteForByte)
{
    for (const auto& text : {kFriend, kSelf})
        EXPECT_EQ(roundTrip<Correspondent>(text), text);
    // One event without media and one with media but no reaction: keys that are absent stay absent
    // instead of being written as null.
    for (const std::string text : {R"({"kind":"joined","timestamp":"2024-03-10T12:34:56.000Z"})",
                                   R"({"kind":"sentYouTrack","mediaName":"Record","mediaKind":"album",)"
                                   R"("timestamp":"2024-03-10T12:34:56.000Z"})"})
        EXPECT_EQ(roundTrip<CorrespondentEvent>(text), text);
    // A count of zero is still written.
    EXPECT_EQ(roundTrip<CorrespondentStats>(R"({"sentCount":1,"receivedCount":0,"reactionsCount":9})"),
              R"({"sentCount":1,"receivedCount":0,"reactionsCount":9})");
}

TEST_F(CorrespondentModels, ForgivingKeysFallBack)
{
    struct Case {
        std::string extra;
        std::string written;
    };
    // A default is not silent here: even a row with just the required keys is written with its
    // date, flags and counts. A lastEvent of the wrong shape is dropped and stats of the wrong
    // shape become zeros, while inside a stats object a null count becomes 0 and its neighbours
    // are kept.
    const Case cases[] = {
        // Only the required keys: not self, friends since the epoch, no event, zero counts.
        {"", written(kEpoch)},
        {R"(,"becameFriendsAt":"long ago")", written(kEpoch)},
        {R"(,"becameFriendsAt":null,"isSelf":null,"waitingCount":null,"isNew":null,"isPinned":null)", written(kEpoch)},
        // A time without zone is local time, and goes out as UTC (UTC+05:30 here).
        {R"(,"becameFriendsAt":"2024-03-10T18:04:56.000")", written(R"("becameFriendsAt":"2024-03-10T12:34:56.000Z")")},
        {R"(,"lastEvent":"reacted")", written(kEpoch)},
        {R"(,"lastEvent":[{"kind":"reacted"}])", written(kEpoch)},
        {R"(,"stats":[1,2,3])", written(kEpoch)},
        {R"(,"stats":{"sentCount":null,"reactionsCount":7})",
         written(kEpoch, R"("stats":{"sentCount":0,"receivedCount":0,"reactionsCount":7})")},
        // Unrecognised names: the kind falls back to sentYouTrack, media kind and reaction to none.
        {R"(,"lastEvent":{"kind":"waved","mediaKind":"podcast","reaction":"love","timestamp":"2024-03-10T12:34:56Z"})",
         written(kEpoch + R"(,"lastEvent":{"kind":"sentYouTrack","timestamp":"2024-03-10T12:34:56.000Z"})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_EQ(read<Correspondent>(row(c.extra)).toJson().dump(), c.written);
    }
    // The written text shows UTC, so the fallback's zone has to be checked on the value itself: it
    // is a local time like the ones that were read.
    EXPECT_EQ(read<Correspondent>(row("")).becameFriendsAt, Timestamp::fromMicros(0, false));
}

TEST_F(CorrespondentModels, FailuresNameTheKey)
{
    struct Case {
        std::string text;
        const char* failure;
    };
    // The same text can be forgiven in one place and refused in another: an unreadable
    // becameFriendsAt falls back to the epoch, but an unreadable event timestamp fails the whole
    // row. Counts take no doubles, not even 1.0, and flags take no strings.
    const Case cases[] = {
        {R"({"id":"p","name":"Pat"})", "username | Invalid type of key \"username\" — Null, expected String"},
        {R"({"id":"p","username":"pat"})", "name | Invalid type of key \"name\" — Null, expected String"},
        {row(R"(,"avatarUrl":1)"), "avatarUrl | Invalid type of key \"avatarUrl\" — int, expected String"},
        {row(R"(,"isSelf":"yes")"), "isSelf | Invalid type of key \"isSelf\" — String, expected bool"},
        {row(R"(,"becameFriendsAt":1710074096)"),
         "becameFriendsAt | Invalid type of key \"becameFriendsAt\" — int, expected String"},
        {row(R"(,"lastEvent":{"timestamp":"2024-03-10T12:34:56Z"})"),
         "kind | Invalid type of key \"kind\" — Null, expected String"},
        {row(R"(,"lastEvent":{"kind":"joined","timestamp":"yesterday"})"),
         "FormatError: Invalid date format\nyesterday"},
        {row(R"(,"lastEvent":{"kind":"joined"})"),
         "timestamp | Invalid type of key \"timestamp\" — Null, expected String"},
        {row(R"(,"lastEvent":{"kind":"reacted","reaction":3,"timestamp":"2024-03-10T12:34:56Z"})"),
         "reaction | Invalid type of key \"reaction\" — int, expected String"},
        {row(R"(,"waitingCount":1.0)"), "waitingCount | Invalid type of key \"waitingCount\" — double, expected int"},
        {row(R"(,"stats":{"receivedCount":"2"})"),
         "receivedCount | Invalid type of key \"receivedCount\" — String, expected int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFailure<Correspondent>(c.text), QString::fromUtf8(c.failure));
    }
}

TEST_F(CorrespondentModels, SelfRowGoesOutWithoutFriendshipDate)
{
    const Correspondent self = read<Correspondent>(kSelf);
    Correspondent dated = self;
    // The own row is given a date by hand, so its absence from the output comes from isSelf and
    // not from an empty field. Reading back then yields the epoch, so the date is lost on purpose.
    dated.becameFriendsAt = Timestamp::fromMicros(kNoonUtcMicros, false);
    EXPECT_FALSE(dated.toJson().contains("becameFriendsAt"));
    EXPECT_EQ(Correspondent::fromJson(dated.toJson()).becameFriendsAt, Timestamp::fromMicros(0, false));
}

TEST_F(CorrespondentModels, ValuesCompareAndHashByEveryFieldAndZone)
{
    // Within this test the name row is the value and hides the builder function above.
    const Correspondent row = read<Correspondent>(kFriend);
    EXPECT_EQ(Correspondent::fromJson(row.toJson()), row);
    EXPECT_EQ(qHash(Correspondent::fromJson(row.toJson())), qHash(row));

    Correspondent utc = row;
    // Moves no instant, just the zone flag, which alone must make the rows differ.
    utc.becameFriendsAt = row.becameFriendsAt.toUtc();
    Correspondent otherEvent = row;
    // Safe to reach through because kFriend has a last event; its reaction there is fire.
    otherEvent.lastEvent->reaction = Reaction::good;
    Correspondent otherStats = row;
    otherStats.stats.reactionsCount = 0;
    // Each copy differs from the original in a single place, one of them nested in the event and
    // one in the stats, so a field left out of the comparison or the hash is caught.
    for (const auto& other : {utc, otherEvent, otherStats, row.copyWith({.isPinned = false})}) {
        EXPECT_NE(other, row);
        EXPECT_NE(qHash(other), qHash(row));
    }
}

TEST(CorrespondentHelpers, DisplayNameCopyWithAndKindText)
{
    // An empty name is read without failure, and the display name then falls back to the username.
    Correspondent c = read<Correspondent>(R"({"id":"p","username":"pat","name":""})");
    EXPECT_EQ(c.displayName(), QStringLiteral("pat"));
    c.name = QStringLiteral("Pat Lee");
    EXPECT_EQ(c.displayName(), QStringLiteral("Pat Lee"));

    const Correspondent pinned = c.copyWith({.isPinned = true});
    EXPECT_TRUE(pinned.isPinned);
    // Undoing the change must give back the starting value, so copyWith touched nothing but the
    // pin.
    EXPECT_EQ(pinned.copyWith({.isPinned = false}), c);
    EXPECT_EQ(c.copyWith({}), c);

    EXPECT_EQ(CorrespondentEventKindX::toString(CorrespondentEventKind::repliedWithTrack),
              QStringLiteral("CorrespondentEventKind.repliedWithTrack"));
}

TEST(CorrespondentsResponseModel, SplitsTheOwnRowFromTheFriends)
{
    // The rows differ in id and isSelf alone, so the ids are enough to follow where each one goes.
    const auto person = [](const char* id, bool self) {
        Correspondent c = read<Correspondent>(R"({"id":"x","username":"u","name":"N"})");
        c.id = QString::fromLatin1(id);
        c.isSelf = self;
        return c;
    };
    // Two rows claim to be the own one. The first, me, is taken; me2 goes neither to self nor to
    // the friends, who keep their order.
    const auto response = CorrespondentsResponse::fromItems(
        {person("f1", false), person("me", true), person("f2", false), person("me2", true), person("f3", false)});
    EXPECT_EQ(response.self.id, QStringLiteral("me"));
    QStringList friendIds;
    for (const auto& f : response.friends)
        friendIds << f.id;
    EXPECT_EQ(friendIds, QStringList({"f1", "f2", "f3"}));

    const JsonValue json = response.toJson();
    ASSERT_EQ(json.size(), 1u);
    // Five rows went in and four come out: the own row first, then the three friends. The sizes
    // are asserted before indexing, so a short list stops the test.
    ASSERT_EQ(json["items"].size(), 4u);
    EXPECT_EQ(json["items"][0]["id"], "me");
    EXPECT_EQ(json["items"][3]["id"], "f3");

    // An empty list and a list of friends alone are both refused, as there is no row to use as
    // self.
    for (const QList<Correspondent>& items : {QList<Correspondent>{}, QList<Correspondent>{person("f1", false)}}) {
        try {
            (void)CorrespondentsResponse::fromItems(items);
            // Reached when nothing was thrown; without it the loop would pass without having
            // checked anything.
            ADD_FAILURE() << "a list without the own row was accepted";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.toString(), QStringLiteral("FormatError: correspondents items must contain the self row"));
        }
    }
}

} // namespace
} // namespace qb
