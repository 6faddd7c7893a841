/*
 * Checks how the profile, blocked user, correspondent, platform and introspection models read and
 * write JSON, and how profiles are copied, compared and hashed. Valid texts must come back byte
 * for byte, unknown rule tokens are dropped, and wrong types stop reading with an error that names
 * the key. Two shared profile texts, one with its optional keys and one without, feed several of
 * the tests. The last test covers the mapping between hour counts and auto-archive presets.
 */
#include "core/data/models/auth_check_response.h"
#include "core/data/models/blocked_user.h"
#include "core/data/models/correspondent_ref.h"
#include "core/data/models/library_auto_archive.h"
#include "core/data/models/platform.h"
#include "core/data/models/user_profile.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

// Optional keys are present here, in the order the model writes them. The two times cover three
// and six fraction digits, and the Ö must be written as it is rather than escaped.
const std::string kProfile =
    R"({"id":"u1","email":"a@b.c","username":"ann","name":"Ann Ö","avatarUrl":"https://a/1.jpg","avatarRemoved":"harmfulContent",)"
    R"("nameRemoved":"impersonation","usernameRemoved":"spam","primaryPlatformId":"SPOTIFY","libraryAutoArchiveAfterHours":168,)"
    R"("createdAt":"2024-03-10T12:34:56.789Z","updatedAt":"2024-03-11T00:00:00.000001Z"})";
// Optional keys are left out, so a round trip also proves that unset fields are not written as
// null.
const std::string kBareProfile =
    R"({"id":"u2","username":"bo","name":"Bo","createdAt":"2024-03-10T12:34:56.000Z","updatedAt":"2024-03-10T12:34:56.000Z"})";

// The expected values depend on the fixture's local zone, UTC+05:30.
class PeopleModels : public LocalZoneTest {};

TEST_F(PeopleModels, WriteBackWhatTheyReadByteForByte)
{
    EXPECT_EQ(roundTrip<UserProfile>(kProfile), kProfile);
    EXPECT_EQ(roundTrip<UserProfile>(kBareProfile), kBareProfile);
    for (const std::string text : {R"({"id":"SPOTIFY","name":"Spotify","logoUrl":"https://l/s.svg","order":0})"})
        EXPECT_EQ(roundTrip<Platform>(text), text);
    // Three shapes of a reference: the id alone, one with name and picture, and a deleted one. The
    // last shows that the deleted key is written when true.
    for (const std::string text : {R"({"id":"me"})", R"({"id":"p1","name":"Pat","avatarUrl":"https://a/p.jpg"})",
                                   R"({"id":"p2","deleted":true})"})
        EXPECT_EQ(roundTrip<CorrespondentRef>(text), text);
    // Block times are held as local times, yet they must be written in UTC with the same number of
    // fraction digits.
    for (
        const std::string text :
        {R"({"id":"b1","username":"bo","name":"Bo","blockedAt":"2024-03-10T12:34:56.789Z"})",
         R"({"id":"b2","username":"cy","name":"Cy","avatarUrl":"https://a/c.jpg","blockedAt":"2024-03-10T12:34:56.789012Z"})"})
        EXPECT_EQ(roundTrip<BlockedUser>(text), text);
}

TEST_F(PeopleModels, ProfileTimesKeepTheirZoneAndBlockTimesTurnLocal)
{
    const UserProfile profile = read<UserProfile>(kProfile);
    // The true flag means the profile keeps the UTC form it was read in.
    EXPECT_EQ(profile.createdAt, Timestamp::fromMicros(kNoonUtcMicros + 789000, true));

    // A text without zone is local and stays so; it is still written as UTC.
    const UserProfile local = read<UserProfile>(
        R"({"id":"u","username":"u","name":"U","createdAt":"2024-03-10T18:04:56.000","updatedAt":"2024-03-10T15:34:56+03:00"})");
    // 18:04:56 local minus 05:30 is 12:34:56 UTC. The flag stays false because the text named no
    // zone.
    EXPECT_EQ(local.createdAt, Timestamp::fromMicros(kNoonUtcMicros, false));
    // An explicit offset counts as UTC: 15:34:56 minus 03:00 is 12:34:56, and the +03:00 itself is
    // not kept.
    EXPECT_EQ(local.updatedAt, Timestamp::fromMicros(kNoonUtcMicros, true));
    EXPECT_EQ(local.toJson()["createdAt"], "2024-03-10T12:34:56.000Z");

    const BlockedUser blocked =
        read<BlockedUser>(R"({"id":"b","username":"b","name":"B","blockedAt":"2024-03-10T12:34:56.789Z"})");
    // Same instant as in the text, but flagged local, unlike the profile's times. Its own text
    // form therefore shows 18:04:56.789 without a Z.
    EXPECT_EQ(blocked.blockedAt, Timestamp::fromMicros(kNoonUtcMicros + 789000, false));
    EXPECT_EQ(blocked.blockedAt.toIso8601(), QStringLiteral("2024-03-10T18:04:56.789"));
}

TEST_F(PeopleModels, ForgivingKeys)
{
    // A token that names no rule (or names one in the wrong case) reads as no rule and is not written back.
    const UserProfile profile = read<UserProfile>(
        R"({"id":"u","username":"u","name":"U","avatarRemoved":"Spam","nameRemoved":"offTopic","usernameRemoved":"",)"
        R"("createdAt":"2024-03-10T12:34:56.000Z","updatedAt":"2024-03-10T12:34:56.000Z"})");
    // The three tokens fail for different reasons: wrong case, unknown name and empty text. None
    // of them makes the whole profile unreadable.
    EXPECT_EQ(profile.avatarRemoved, std::nullopt);
    EXPECT_EQ(profile.nameRemoved, std::nullopt);
    EXPECT_EQ(profile.usernameRemoved, std::nullopt);
    EXPECT_EQ(
        profile.toJson().dump(),
        R"({"id":"u","username":"u","name":"U","createdAt":"2024-03-10T12:34:56.000Z","updatedAt":"2024-03-10T12:34:56.000Z"})");

    // Missing or false "deleted" is not deleted and writes no key.
    for (const std::string text : {R"({"id":"p"})", R"({"id":"p","deleted":false})", R"({"id":"p","deleted":null})"}) {
        // An explicit null is accepted like a missing key; a value of another type is not, as the
        // failure table below shows for "no".
        const auto ref = read<CorrespondentRef>(text);
        EXPECT_FALSE(ref.deleted);
        EXPECT_EQ(ref.toJson().dump(), R"({"id":"p"})");
    }
}

TEST_F(PeopleModels, FailuresNameTheFirstFailingKey)
{
    // Valid times for the rows below, so the key under test is the one that fails. The fragment
    // has no closing brace; each row appends it.
    const std::string times = R"("createdAt":"2024-03-10T12:34:56Z","updatedAt":"2024-03-10T12:34:56Z")";
    // Holding the read as a function lets rows for different model types share one table. Nothing
    // is read until the loop calls it.
    struct Case {
        std::function<QString()> failure;
        const char* expected;
    };
    // The first row lacks username and also has a bad createdAt; the error names username, so
    // reading stops at the first key that fails.
    const Case cases[] = {
        {[&] { return readFailure<UserProfile>(R"({"id":"u","name":"U","createdAt":"x"})"); },
         "username | Invalid type of key \"username\" — Null, expected String"},
        {[&] { return readFailure<UserProfile>(R"({"id":"u","email":5,"username":"u","name":"U",)" + times + "}"); },
         "email | Invalid type of key \"email\" — int, expected String"},
        {[&] {
             // Rule tokens are forgiving about unknown strings only: a value that is no string
             // still fails.
             return readFailure<UserProfile>(R"({"id":"u","username":"u","name":"U","nameRemoved":true,)" + times +
                                             "}");
         },
         "nameRemoved | Invalid type of key \"nameRemoved\" — bool, expected String"},
        {[&] {
             // 24.0 is a whole number but a JSON double, and it is not converted to an hour count.
             return readFailure<UserProfile>(
                 R"({"id":"u","username":"u","name":"U","libraryAutoArchiveAfterHours":24.0,)" + times + "}");
         },
         "libraryAutoArchiveAfterHours | Invalid type of key \"libraryAutoArchiveAfterHours\" — double, expected int"},
        {[&] {
             // A date of the right type but unreadable text gives the format message, which quotes
             // the text instead of naming a key.
             return readFailure<UserProfile>(
                 R"({"id":"u","username":"u","name":"U","createdAt":"yesterday","updatedAt":"2024-03-10T12:34:56Z"})");
         },
         "FormatError: Invalid date format\nyesterday"},
        {[&] { return readFailure<IntrospectResponse>(R"({"uid":"u","user":[]})"); },
         "user | Invalid type of key \"user\" — List<dynamic>, expected Map<String, Object?>"},
        {[&] { return readFailure<IntrospectResponse>(R"({"uid":"u","user":{"id":"u"}})"); },
         "username | Invalid type of key \"username\" — Null, expected String"},
        {[&] { return readFailure<Platform>(R"({"id":"S","name":"S","logoUrl":"l","order":1.5})"); },
         "order | Invalid type of key \"order\" — double, expected int"},
        {[&] { return readFailure<CorrespondentRef>(R"({"id":"p","deleted":"no"})"); },
         "deleted | Invalid type of key \"deleted\" — String, expected bool"},
        {[&] { return readFailure<BlockedUser>(R"({"id":"b","username":"b","name":"B","blockedAt":"then"})"); },
         "FormatError: Invalid date format\nthen"},
    };
    // The expected messages contain a dash outside ASCII, hence the decoding as UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ(c.failure(), QString::fromUtf8(c.expected));
}

TEST_F(PeopleModels, IntrospectResponseCarriesTheProfile)
{
    // The same profile text is nested under "user", so the result can be compared with the profile
    // read on its own.
    const auto response = read<IntrospectResponse>(R"({"uid":"firebase-1","user":)" + kProfile + "}");
    EXPECT_EQ(response.uid, QStringLiteral("firebase-1"));
    EXPECT_EQ(response.user, read<UserProfile>(kProfile));
}

TEST(PlatformModel, TextForm)
{
    const auto platform = read<Platform>(R"({"id":"APPLE_MUSIC","name":"Apple Music","logoUrl":"l","order":2})");
    // The text form is limited to id and name; logoUrl and order do not appear in it.
    EXPECT_EQ(platform.toString(), QStringLiteral("Platform(id: APPLE_MUSIC, name: Apple Music)"));
}

TEST(UserProfileModel, CopyWithKeepsClearsOrSets)
{
    const UserProfile profile = read<UserProfile>(kProfile);
    // An empty change set must leave each field as it was, not reset the optional ones.
    EXPECT_EQ(profile.copyWith({}), profile);

    // One microsecond after the epoch, which is before the profile's createdAt: copyWith takes the
    // time as given and does not check the order of the two.
    const Timestamp later = Timestamp::fromMicros(1, true);
    // An optional field has three states here: left out keeps the old value, clear empties it, and
    // a value replaces it. Designated initializers must follow the declaration order of the
    // fields.
    const UserProfile changed = profile.copyWith({.name = QStringLiteral("Anna"),
                                                  .avatarUrl = clear,
                                                  .nameRemoved = clear,
                                                  .usernameRemoved = ModerationRule::harassment,
                                                  .libraryAutoArchiveAfterHours = qint64(24),
                                                  .updatedAt = later});
    EXPECT_EQ(changed.name, QStringLiteral("Anna"));
    EXPECT_EQ(changed.avatarUrl, std::nullopt);
    EXPECT_EQ(changed.nameRemoved, std::nullopt);
    EXPECT_EQ(changed.usernameRemoved, ModerationRule::harassment);
    EXPECT_EQ(changed.libraryAutoArchiveAfterHours, 24);
    EXPECT_EQ(changed.updatedAt, later);
    // Untouched fields stay, and so do the ones copy-with never changes.
    EXPECT_EQ(changed.username, profile.username);
    // The avatar's removal rule stays although avatarUrl was cleared above; the two fields change
    // independently.
    EXPECT_EQ(changed.avatarRemoved, profile.avatarRemoved);
    EXPECT_EQ(changed.primaryPlatformId, profile.primaryPlatformId);
    EXPECT_EQ(changed.id, profile.id);
    EXPECT_EQ(changed.email, profile.email);
    EXPECT_EQ(changed.createdAt, profile.createdAt);
}

TEST(UserProfileModel, EqualityAndHashCoverEveryField)
{
    const UserProfile profile = read<UserProfile>(kProfile);
    EXPECT_EQ(qHash(profile), qHash(read<UserProfile>(kProfile)));
    // The last variant holds the same instant in local form. It must still differ, since the zone
    // flag is part of a timestamp's identity.
    const UserProfile variants[] = {
        profile.copyWith({.avatarRemoved = ModerationRule::spam}),
        profile.copyWith({.primaryPlatformId = clear}),
        profile.copyWith({.updatedAt = profile.updatedAt.toLocal()}),
    };
    for (const auto& v : variants) {
        EXPECT_NE(v, profile);
        EXPECT_NE(qHash(v), qHash(profile));
    }
}

TEST(LibraryAutoArchiveModel, ResolvesHourCounts)
{
    struct Case {
        std::optional<qint64> hours;
        std::optional<LibraryAutoArchive> preset;
    };
    // No hour count at all means manual. The presets are exact: 24 is one day, 168 is 7 × 24 and
    // 720 is 30 × 24. Other counts, 0 included, match no preset and are not rounded or read as
    // manual.
    const Case cases[] = {
        {std::nullopt, LibraryAutoArchive::manual},
        {24, LibraryAutoArchive::day},
        {168, LibraryAutoArchive::week},
        {720, LibraryAutoArchive::month},
        {48, std::nullopt},
        {0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibraryAutoArchiveX::resolve(c.hours), c.preset) << (c.hours ? *c.hours : -1);
    // Converting a preset to hours and back must return the same preset, including manual with its
    // missing count.
    for (auto preset :
         {LibraryAutoArchive::manual, LibraryAutoArchive::day, LibraryAutoArchive::week, LibraryAutoArchive::month})
        EXPECT_EQ(LibraryAutoArchiveX::resolve(LibraryAutoArchiveX::hours(preset)), preset);
}

} // namespace
} // namespace qb
