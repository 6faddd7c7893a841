/*
 * Pins down the profile data models as plain values, with no shell or network. JSON text goes in
 * through read and readFailure, a request comes out through toJson, and applyTo predicts locally
 * what a sent change does to a profile. A request field has three states that these tests keep
 * apart: unset, clear and a value. The username rules are checked separately, through static calls
 * on QString input.
 */
#include "features/profile/models/avatar_upload_url.h"
#include "features/profile/models/profile_rules.h"
#include "features/profile/models/update_profile_request.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

// Every optional field is filled and all three removal marks are set, so a test can tell a field
// that was cleared from one that was never there.
const std::string kProfile =
    R"({"id":"u1","email":"a@b.c","username":"ann","name":"Ann","avatarUrl":"https://a/1.jpg","avatarRemoved":"harmfulContent",)"
    R"("nameRemoved":"impersonation","usernameRemoved":"spam","primaryPlatformId":"SPOTIFY","libraryAutoArchiveAfterHours":168,)"
    R"("createdAt":"2024-03-10T12:34:56.789Z","updatedAt":"2024-03-11T00:00:00.000Z"})";

// An unset field is left out of the body, while clear writes an explicit null. Mixing them up
// would either erase untouched fields or make removal impossible.
TEST(UpdateProfileRequestJson, WritesOnlyPresentKeysInOrder)
{
    struct Case {
        UpdateProfileRequest request;
        const char* written;
    };
    const Case cases[] = {
        {{}, "{}"},
        {{.avatarUrl = clear}, R"({"avatarUrl":null})"},
        {{.libraryAutoArchiveAfterHours = clear}, R"({"libraryAutoArchiveAfterHours":null})"},
        {{.name = QStringLiteral("Anna")}, R"({"name":"Anna"})"},
        {{.primaryPlatformId = QStringLiteral("DEEZER")}, R"({"primaryPlatformId":"DEEZER"})"},
        {{.username = QStringLiteral("anna"),
          .name = QStringLiteral("Anna"),
          .avatarUrl = QStringLiteral("https://a/2.jpg"),
          .primaryPlatformId = QStringLiteral("TIDAL"),
          .libraryAutoArchiveAfterHours = qint64(24)},
         R"({"username":"anna","name":"Anna","avatarUrl":"https://a/2.jpg","primaryPlatformId":"TIDAL","libraryAutoArchiveAfterHours":24})"},
    };
    // The comparison is on the dumped text, so key order counts as well as content. The last case
    // names every field and fixes the whole order.
    for (const auto& c : cases)
        EXPECT_EQ(c.request.toJson().dump(), c.written);
}

TEST(UpdateProfileRequestApply, ReplacesPresentFieldsAndLiftsTheirMarks)
{
    const UserProfile profile = read<UserProfile>(kProfile);
    // An empty request is the identity: no field changes and no mark is lifted.
    EXPECT_EQ(UpdateProfileRequest{}.applyTo(profile), profile);

    // Removing the photo leaves no avatar locally and lifts only the avatar's mark.
    const UserProfile noPhoto = UpdateProfileRequest{.avatarUrl = clear}.applyTo(profile);
    EXPECT_EQ(noPhoto.avatarUrl, std::nullopt);
    EXPECT_EQ(noPhoto.avatarRemoved, std::nullopt);
    // Comparing whole profiles also proves that nameRemoved and usernameRemoved survive a photo
    // change.
    EXPECT_EQ(noPhoto, profile.copyWith({.avatarUrl = clear, .avatarRemoved = clear}));

    // Two fields in one request lift two marks, and avatarRemoved has to stay.
    const UserProfile renamed =
        UpdateProfileRequest{.username = QStringLiteral("anna"), .name = QStringLiteral("Anna")}.applyTo(profile);
    EXPECT_EQ(renamed, profile.copyWith({.username = QStringLiteral("anna"),
                                         .name = QStringLiteral("Anna"),
                                         .nameRemoved = clear,
                                         .usernameRemoved = clear}));

    // These two fields have no removal mark, so all three marks must come through unchanged.
    // Clearing the hours drops the 168 of kProfile.
    const UserProfile settings =
        UpdateProfileRequest{.primaryPlatformId = QStringLiteral("TIDAL"), .libraryAutoArchiveAfterHours = clear}
            .applyTo(profile);
    EXPECT_EQ(settings,
              profile.copyWith({.primaryPlatformId = QStringLiteral("TIDAL"), .libraryAutoArchiveAfterHours = clear}));
    EXPECT_EQ(
        UpdateProfileRequest{.libraryAutoArchiveAfterHours = qint64(720)}.applyTo(profile).libraryAutoArchiveAfterHours,
        720);
}

TEST(AvatarUploadUrlJson, ReadsBothRequiredKeys)
{
    // The extra keys expiresIn, objectKey and contentType are ignored; only the two URLs reach the
    // value.
    const auto slot = read<AvatarUploadUrl>(
        R"({"uploadUrl":"https://up/1?sig=x","expiresIn":300,"objectKey":"k","objectUrl":"https://cdn/1.jpg","contentType":"image/jpeg"})");
    EXPECT_EQ(slot, (AvatarUploadUrl{QStringLiteral("https://up/1?sig=x"), QStringLiteral("https://cdn/1.jpg")}));
    // A missing key is reported as Null of the wrong type, in the same form as a present key with
    // a bad value.
    EXPECT_EQ(readFailure<AvatarUploadUrl>(R"({"objectUrl":"o"})"),
              QStringLiteral("uploadUrl | Invalid type of key \"uploadUrl\" — Null, expected String"));
    EXPECT_EQ(readFailure<AvatarUploadUrl>(R"({"uploadUrl":"u","objectUrl":1})"),
              QStringLiteral("objectUrl | Invalid type of key \"objectUrl\" — int, expected String"));
}

TEST(ProfileRulesUsernames, ChecksLengthThenAlphabet)
{
    struct Case {
        QString username;
        std::optional<ProfileFieldIssue> issue;
    };
    // The accepted lengths are 4 to 12: "abc" has 3 characters and "abcdefghijklm" has 13, while
    // the 4 and 12 character names pass. The trailing newline case matters because a pattern
    // ending in $ can match just before a final newline.
    const Case cases[] = {
        {QStringLiteral("abc"), ProfileFieldIssue::tooShort},
        {QStringLiteral("a-c"), ProfileFieldIssue::tooShort}, // length is checked first
        {QString(), ProfileFieldIssue::tooShort},
        {QStringLiteral("abcdefghijklm"), ProfileFieldIssue::tooLong},
        {QStringLiteral("ab-cd"), ProfileFieldIssue::characters},
        {QStringLiteral("ABCD"), ProfileFieldIssue::characters}, // checking does not lower-case
        {QStringLiteral("abcd\n"), ProfileFieldIssue::characters},
        {QStringLiteral("anna é"), ProfileFieldIssue::characters},
        {QStringLiteral("a.b_c9"), std::nullopt},
        {QStringLiteral("abcd"), std::nullopt},
        {QStringLiteral("abcdefghijkl"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileRules::checkUsername(c.username), c.issue) << c.username.toStdString();

    // Normalizing trims both ends, tabs included, and lower-cases; the inner underscore stays.
    EXPECT_EQ(ProfileRules::normalizeUsername(QStringLiteral("  Anna_K \t")), QStringLiteral("anna_k"));
}

} // namespace
} // namespace qb
