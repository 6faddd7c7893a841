#include "features/invites/models/pending_invite.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

const std::string kTrackPayload =
    R"({"id":"t1","status":"pending","name":"Song","artistName":"Band","links":[{"platformId":"SPOTIFY","url":"https://s/t1"}],)"
    R"("durationSeconds":200})";
const std::string kInvite = R"({"id":"i1","link":"https://q/i/abc","createdAt":"2024-03-10T12:34:56.789Z",)"
                            R"("label":"For Pat","usageLimit":3,"used":1,"letter":{"track":)" +
                            kTrackPayload + R"(,"note":"hi","vibe":"joy"}})";
const std::string kEpochInvite = R"({"id":"i","link":"l","createdAt":"1970-01-01T00:00:00.000Z","used":0})";

class InviteModels : public LocalZoneTest {};

TEST_F(InviteModels, WriteBackWhatTheyReadByteForByte)
{
    for (const auto& text : {kInvite, kEpochInvite})
        EXPECT_EQ(roundTrip<PendingInvite>(text), text);
    for (const std::string& text : {R"({"track":)" + kTrackPayload + "}",
                                    std::string(R"({"track":{"id":"t","status":"ready","links":[]},"note":"n"})")})
        EXPECT_EQ(roundTrip<InviteLetter>(text), text);
}

TEST_F(InviteModels, ForgivingKeysFallBack)
{
    struct Case {
        const char* text;
        std::string written;
    };
    const Case cases[] = {
        // No time, no uses, no limit, no letter.
        {R"({"id":"i","link":"l"})", kEpochInvite},
        {R"({"id":"i","link":"l","createdAt":"whenever","used":null,"usageLimit":null,"letter":null})", kEpochInvite},
        {R"({"id":"i","link":"l","letter":"Song by Band"})", kEpochInvite},
        {R"({"id":"i","link":"l","letter":[{"track":{"id":"t"}}]})", kEpochInvite},
        // The letter's unknown vibe reads as none; its track keeps no kind tag either way.
        {R"({"id":"i","link":"l","letter":{"track":{"id":"t"},"vibe":"melancholy"}})",
         R"({"id":"i","link":"l","createdAt":"1970-01-01T00:00:00.000Z","used":0,"letter":{"track":{"id":"t","status":"pending","links":[]}}})"},
        // A time without zone is local time (UTC+05:30 here) and goes out as UTC.
        {R"({"id":"i","link":"l","createdAt":"2024-03-10T18:04:56.000"})",
         R"({"id":"i","link":"l","createdAt":"2024-03-10T12:34:56.000Z","used":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read<PendingInvite>(c.text).toJson().dump(), c.written);
    }
    EXPECT_EQ(read<PendingInvite>(R"({"id":"i","link":"l"})").createdAt, Timestamp::fromMicros(0, false));
}

TEST_F(InviteModels, FailuresNameTheKey)
{
    struct Case {
        const char* text;
        const char* failure;
    };
    const Case cases[] = {
        {R"({"id":"i"})", "link | Invalid type of key \"link\" — Null, expected String"},
        {R"({"id":"i","link":"l","createdAt":1710074096})",
         "createdAt | Invalid type of key \"createdAt\" — int, expected String"},
        {R"({"id":"i","link":"l","label":false})", "label | Invalid type of key \"label\" — bool, expected String"},
        {R"({"id":"i","link":"l","usageLimit":1.5})",
         "usageLimit | Invalid type of key \"usageLimit\" — double, expected int"},
        {R"({"id":"i","link":"l","used":"1"})", "used | Invalid type of key \"used\" — String, expected int"},
        {R"({"id":"i","link":"l","letter":{"note":"hi"}})",
         "track | Invalid type of key \"track\" — Null, expected Map<String, Object?>"},
        // The bare payload is read as a track, not as a media envelope.
        {R"({"id":"i","link":"l","letter":{"track":{"kind":"track","track":{"id":"t"}}}})",
         "id | Invalid type of key \"id\" — Null, expected String"},
        {R"({"id":"i","link":"l","letter":{"track":{"id":"t"},"note":1}})",
         "note | Invalid type of key \"note\" — int, expected String"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFailure<PendingInvite>(c.text), QString::fromUtf8(c.failure));
    }
}

TEST_F(InviteModels, ReadWriteReadGivesTheSameInvite)
{
    const auto invite = read<PendingInvite>(kInvite);
    EXPECT_EQ(invite.createdAt, Timestamp::fromMicros(kNoonUtcMicros + 789000, false));
    ASSERT_TRUE(invite.letter);
    EXPECT_EQ(invite.letter->track.durationSeconds, 200);
    EXPECT_EQ(invite.letter->track.links.size(), 1);
    EXPECT_EQ(PendingInvite::fromJson(invite.toJson()), invite);
    EXPECT_EQ(qHash(PendingInvite::fromJson(invite.toJson())), qHash(invite));
    // The bare payload is the media envelope's track payload.
    EXPECT_EQ(Media(invite.letter->track).toJson()["track"], invite.toJson()["letter"]["track"]);
}

TEST_F(InviteModels, CopyWithUsesAndEqualityByEveryField)
{
    const auto invite = read<PendingInvite>(kInvite);
    EXPECT_EQ(invite.copyWith({}), invite);
    const auto accepted = invite.copyWith({.used = 2});
    EXPECT_EQ(accepted.used, 2);
    EXPECT_EQ(accepted.copyWith({.used = 1}), invite);

    PendingInvite utc = invite;
    utc.createdAt = invite.createdAt.toUtc();
    PendingInvite otherVibe = invite;
    otherVibe.letter->vibe = Vibe::sadness;
    PendingInvite otherTrack = invite;
    otherTrack.letter->track.durationSeconds = 201;
    PendingInvite noLetter = invite;
    noLetter.letter = std::nullopt;
    for (const auto& other : {accepted, utc, otherVibe, otherTrack, noLetter}) {
        EXPECT_NE(other, invite);
        EXPECT_NE(qHash(other), qHash(invite));
    }
}

} // namespace
} // namespace qb
