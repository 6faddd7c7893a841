#include "features/library/models/library_share.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

const std::string kHead = R"({"id":"s1","kind":"track","track":{"id":"t1","status":"ready","name":"Song","links":[]},)"
                          R"("from":{"id":"p1","name":"Pat"},"receivedAt":"2024-03-10T12:34:56.789Z")";
const std::string kShare = kHead + R"(,"note":"for you","noteRemoved":"spam","vibe":"tension","reaction":"good",)"
                                   R"("reactionMessage":"nice","reactionMessageRemoved":"harassment",)"
                                   R"("reactedAt":"2024-03-11T00:00:00.000001Z","archived":true,"listened":true,)"
                                   R"("replyTo":{"shareId":"s0","mediaName":"First"}})";
const std::string kBare = kHead + R"(,"listened":false})";

std::string share(const std::string& extra)
{
    return kHead + extra + "}";
}

class LibraryShareModel : public LocalZoneTest {};

TEST_F(LibraryShareModel, WritesBackWhatItReadsByteForByte)
{
    const std::string album =
        R"({"id":"s2","kind":"album","album":{"id":"a1","status":"pending","links":[],)"
        R"("releaseDate":"2001-02-03"},"from":{"id":"me"},"receivedAt":"2024-03-10T12:34:56.000Z",)"
        R"("listened":true,"replyTo":{"shareId":"s0"}})";
    for (const auto& text : {kShare, kBare, album})
        EXPECT_EQ(roundTrip<LibraryShare>(text), text);
}

TEST_F(LibraryShareModel, ForgivingKeysReadAsAbsentAndAreNotWritten)
{
    const std::string cases[] = {
        // Neither archived nor listened: no "archived" key, but "listened" always.
        share(""),
        share(R"(,"archived":false,"listened":null)"),
        share(R"(,"vibe":"melancholy","reaction":"love","noteRemoved":"rudeness","reactionMessageRemoved":"SPAM")"),
        share(R"(,"vibe":null,"reaction":null,"note":null,"reactedAt":null)"),
        share(R"(,"reactedAt":"some day")"),
        share(R"(,"replyTo":"s0")"),
        share(R"(,"replyTo":42)"),
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read<LibraryShare>(text).toJson().dump(), kBare);
    }
    // A time without zone is local (UTC+05:30 here) and goes out as UTC.
    const std::string local =
        R"({"id":"s1","kind":"track","track":{"id":"t1","status":"ready","name":"Song","links":[]},)"
        R"("from":{"id":"p1","name":"Pat"},"receivedAt":"2024-03-10T18:04:56.789"})";
    EXPECT_EQ(read<LibraryShare>(local).toJson().dump(), kBare);
}

TEST_F(LibraryShareModel, FailuresNameTheKeyOrTheFormat)
{
    struct Case {
        std::string text;
        const char* failure;
    };
    const Case cases[] = {
        // The reply reference is read first: its failure wins over a missing id.
        {R"({"replyTo":{"mediaName":"First"}})", "shareId | Invalid type of key \"shareId\" — Null, expected String"},
        {share(R"(,"replyTo":{})"), "shareId | Invalid type of key \"shareId\" — Null, expected String"},
        {R"({"kind":"track","track":{"id":"t"}})", "id | Invalid type of key \"id\" — Null, expected String"},
        {R"({"id":"s","kind":"single","single":{}})", "FormatError: Unknown media kind: single"},
        {R"({"id":"s","kind":"track","track":{"id":"t"},"from":"p1"})",
         "from | Invalid type of key \"from\" — String, expected Map<String, Object?>"},
        {R"({"id":"s","kind":"track","track":{"id":"t"},"from":{"id":"p"}})",
         "receivedAt | Invalid type of key \"receivedAt\" — Null, expected String"},
        {R"({"id":"s","kind":"track","track":{"id":"t"},"from":{"id":"p"},"receivedAt":"now"})",
         "FormatError: Invalid date format\nnow"},
        {share(R"(,"note":["a"])"), "note | Invalid type of key \"note\" — List<dynamic>, expected String"},
        {share(R"(,"vibe":5)"), "vibe | Invalid type of key \"vibe\" — int, expected String"},
        {share(R"(,"reactedAt":1710074096)"), "reactedAt | Invalid type of key \"reactedAt\" — int, expected String"},
        {share(R"(,"archived":"yes")"), "archived | Invalid type of key \"archived\" — String, expected bool"},
        {share(R"(,"listened":1)"), "listened | Invalid type of key \"listened\" — int, expected bool"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFailure<LibraryShare>(c.text), QString::fromUtf8(c.failure));
    }
}

TEST_F(LibraryShareModel, LocalTimesSurviveWritingAndReading)
{
    const auto s = read<LibraryShare>(kShare);
    EXPECT_EQ(s.receivedAt, Timestamp::fromMicros(kNoonUtcMicros + 789000, false));
    ASSERT_TRUE(s.reactedAt);
    EXPECT_FALSE(s.reactedAt->utc);
    EXPECT_EQ(s.from.name, QStringLiteral("Pat"));
    EXPECT_EQ(s.replyTo, (ReplyReference{QStringLiteral("s0"), QStringLiteral("First")}));
    EXPECT_EQ(LibraryShare::fromJson(s.toJson()), s);
    EXPECT_EQ(qHash(LibraryShare::fromJson(s.toJson())), qHash(s));
}

TEST_F(LibraryShareModel, CopyWithKeepsClearsOrSets)
{
    const auto s = read<LibraryShare>(kShare);
    EXPECT_EQ(s.copyWith({}), s);

    const auto cleared = s.copyWith({.reactedAt = clear, .reaction = clear, .reactionMessage = clear});
    EXPECT_EQ(cleared.reaction, std::nullopt);
    EXPECT_EQ(cleared.reactionMessage, std::nullopt);
    EXPECT_EQ(cleared.reactedAt, std::nullopt);
    auto restored = cleared;
    restored.reaction = s.reaction;
    restored.reactionMessage = s.reactionMessage;
    restored.reactedAt = s.reactedAt;
    EXPECT_EQ(restored, s); // nothing else moved

    const Media album = read<Media>(R"({"kind":"album","album":{"id":"a"}})");
    const auto changed = s.copyWith({.archived = false,
                                     .listened = false,
                                     .media = album,
                                     .note = QStringLiteral("n"),
                                     .receivedAt = s.receivedAt.toUtc()});
    EXPECT_FALSE(changed.archived);
    EXPECT_FALSE(changed.listened);
    EXPECT_EQ(changed.media, album);
    EXPECT_EQ(changed.note, QStringLiteral("n"));
    EXPECT_TRUE(changed.receivedAt.utc);
    EXPECT_EQ(changed.noteRemoved, s.noteRemoved);
    EXPECT_EQ(changed.vibe, s.vibe);
    EXPECT_EQ(changed.replyTo, s.replyTo);
}

TEST_F(LibraryShareModel, EqualityAndHashCoverEveryFieldAndZone)
{
    const auto s = read<LibraryShare>(kShare);
    const Track track = *s.media.track();
    const LibraryShare variants[] = {
        s.copyWith({.receivedAt = s.receivedAt.toUtc()}),
        s.copyWith({.reactedAt = s.reactedAt->toUtc()}),
        s.copyWith({.media = Media(track.copyWith({.durationSeconds = qint64(3)}))}),
        s.copyWith({.listened = false}),
        s.copyWith({.noteRemoved = clear}),
    };
    for (const auto& other : variants) {
        EXPECT_NE(other, s);
        EXPECT_NE(qHash(other), qHash(s));
    }
    auto otherSender = s;
    otherSender.from.deleted = true;
    auto otherReply = s;
    otherReply.replyTo->mediaName = std::nullopt;
    for (const auto& other : {otherSender, otherReply}) {
        EXPECT_NE(other, s);
        EXPECT_NE(qHash(other), qHash(s));
    }
}

} // namespace
} // namespace qb
