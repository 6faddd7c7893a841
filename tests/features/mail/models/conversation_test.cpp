/*
 * Checks how a conversation letter is read from JSON, written back, copied, compared and hashed.
 * The texts are joined from shared key fragments, and since output is compared byte for byte, the
 * key order in those fragments is part of what is checked. Bad input takes one of two paths:
 * forgiven values vanish from the output, while the rest must fail with an exact message. The
 * fixture fixes the local zone, on which the reading of times without a zone depends.
 */
#include "features/mail/models/conversation_item.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

// A fragment without outer braces, to be spliced into a larger object. It must stay above kLetter,
// which is built from it at start-up in order of definition.
const std::string kTrackKeys = R"("kind":"track","track":{"id":"t1","status":"ready","name":"Song","links":[]})";
const std::string kTime = R"("timestamp":"2024-03-10T12:34:56.789Z")";
// Fills the optional keys, so a key lost or moved by the writer shows up as a text difference.
const std::string kLetter = R"({"id":"s2","direction":"sent",)" + kTrackKeys +
                            R"(,"vibe":"tenderness","note":"for you","noteRemoved":"spam",)" + kTime +
                            R"(,"reaction":"fire","reactionMessage":"wow","reactionMessageRemoved":"harassment",)"
                            R"("replyTo":{"shareId":"s1","mediaName":"First"},"rootId":"s1"})";

// A received letter with the given keys between the media and the time.
std::string letter(const std::string& extra, const std::string& tail = "")
{
    // Both arguments must be empty or begin with a comma, because each follows a finished value.
    // With both empty this is the smallest letter, which the forgiving cases expect as output.
    return R"({"id":"s","direction":"received",)" + kTrackKeys + extra + "," + kTime + tail + "}";
}

class ConversationModels : public LocalZoneTest {};

TEST_F(ConversationModels, WriteBackWhatTheyReadByteForByte)
{
    // Covers what kLetter does not: an album, still pending and without a name, and a reply
    // reference without mediaName.
    const std::string album =
        R"({"id":"s3","direction":"received","kind":"album","album":{"id":"a1","status":"pending","links":[],)"
        R"("trackCount":9},)" +
        kTime + R"(,"replyTo":{"shareId":"s2"},"rootId":"s1"})";
    for (const auto& text : {kLetter, letter(""), album})
        EXPECT_EQ(roundTrip<ConversationItem>(text), text);
}

TEST_F(ConversationModels, ForgivingKeysReadAsNoneAndAreNotWritten)
{
    struct Case {
        std::string text;
        std::string written;
    };
    // An unknown direction becomes received, whereas unknown vibes, rules and reactions become
    // none. Names match by case, so "Spam" is not spam. In the last case 18:04:56.789 less 5:30
    // gives 12:34:56.789Z, the time in letter("").
    const Case cases[] = {
        {R"({"id":"s","direction":"forwarded",)" + kTrackKeys + "," + kTime + "}", letter("")},
        {letter(R"(,"vibe":"melancholy","noteRemoved":"rudeness")"), letter("")},
        {letter(R"(,"vibe":null,"note":null)"), letter("")},
        {letter("", R"(,"reaction":"love","reactionMessageRemoved":"Spam")"), letter("")},
        {letter("", R"(,"reaction":null)"), letter("")},
        {letter("", R"(,"replyTo":"s1")"), letter("")},
        {letter("", R"(,"replyTo":["s1"],"rootId":null)"), letter("")},
        // A time without zone is local (UTC+05:30 here) and goes out as UTC.
        {R"({"id":"s","direction":"received",)" + kTrackKeys + R"(,"timestamp":"2024-03-10T18:04:56.789"})",
         letter("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read<ConversationItem>(c.text).toJson().dump(), c.written);
    }
}

TEST_F(ConversationModels, FailuresNameTheKeyOrTheFormat)
{
    struct Case {
        std::string text;
        const char* failure;
    };
    // The line between forgiven and refused is the type: the vibe "melancholy" is dropped above,
    // but the vibe 2 fails here. Likewise a replyTo that is no object is dropped, while an empty
    // object fails for want of shareId. A missing key is reported as Null.
    const Case cases[] = {
        {R"({"direction":"sent",)" + kTrackKeys + "," + kTime + "}",
         "id | Invalid type of key \"id\" — Null, expected String"},
        {R"({"id":"s",)" + kTrackKeys + "," + kTime + "}",
         "direction | Invalid type of key \"direction\" — Null, expected String"},
        {R"({"id":"s","direction":"sent","kind":"podcast","podcast":{"id":"p"},)" + kTime + "}",
         "FormatError: Unknown media kind: podcast"},
        {letter(R"(,"vibe":2)"), "vibe | Invalid type of key \"vibe\" — int, expected String"},
        {letter(R"(,"note":5)"), "note | Invalid type of key \"note\" — int, expected String"},
        {R"({"id":"s","direction":"sent",)" + kTrackKeys + R"(,"timestamp":"soon"})",
         "FormatError: Invalid date format\nsoon"},
        {letter("", R"(,"replyTo":{})"), "shareId | Invalid type of key \"shareId\" — Null, expected String"},
        {letter("", R"(,"replyTo":{"shareId":"s1","mediaName":false})"),
         "mediaName | Invalid type of key \"mediaName\" — bool, expected String"},
        {letter("", R"(,"rootId":7)"), "rootId | Invalid type of key \"rootId\" — int, expected String"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The expected texts hold a dash outside ASCII, so they must be decoded as UTF-8.
        EXPECT_EQ(readFailure<ConversationItem>(c.text), QString::fromUtf8(c.failure));
    }
}

TEST_F(ConversationModels, ReadsLettersWhole)
{
    const auto item = read<ConversationItem>(kLetter);
    EXPECT_EQ(item.direction, ConversationDirection::sent);
    EXPECT_EQ(item.media.id(), QStringLiteral("t1"));
    EXPECT_EQ(item.vibe, Vibe::tenderness);
    EXPECT_EQ(item.noteRemoved, ModerationRule::spam);
    // The letter's time is 12:34:56.789, so the constant stands for 12:34:56 and 789000
    // microseconds add the rest. The false marks the time as local rather than UTC.
    EXPECT_EQ(item.timestamp, Timestamp::fromMicros(kNoonUtcMicros + 789000, false));
    EXPECT_EQ(item.replyTo, (ReplyReference{QStringLiteral("s1"), QStringLiteral("First")}));

    // Written and read again: the same letter, its time still local.
    EXPECT_EQ(ConversationItem::fromJson(item.toJson()), item);
    const auto bare = read<ConversationItem>(letter("", R"(,"replyTo":{"shareId":"s1"})"));
    EXPECT_EQ(bare.replyTo, (ReplyReference{QStringLiteral("s1"), std::nullopt}));
}

TEST_F(ConversationModels, CopyWithChangesOnlyTheReaction)
{
    const auto item = read<ConversationItem>(kLetter);
    EXPECT_EQ(item.copyWith({}), item);

    // A field left out of the argument keeps its value, so removing one needs the explicit clear.
    const auto cleared = item.copyWith({.reaction = clear, .reactionMessage = clear});
    EXPECT_EQ(cleared.reaction, std::nullopt);
    EXPECT_EQ(cleared.reactionMessage, std::nullopt);
    // Putting the two cleared fields back must give the original, which proves the other fields
    // without listing them.
    auto restored = cleared;
    restored.reaction = item.reaction;
    restored.reactionMessage = item.reactionMessage;
    EXPECT_EQ(restored, item); // nothing else moved, the reply reference and root id included

    EXPECT_EQ(item.copyWith({.reaction = Reaction::skip}).reaction, Reaction::skip);
}

TEST_F(ConversationModels, EqualityAndHashCoverTimeZoneMediaAndReply)
{
    const auto item = read<ConversationItem>(kLetter);
    EXPECT_EQ(qHash(item), qHash(read<ConversationItem>(kLetter)));

    auto utc = item;
    // The same instant with another zone flag: equality looks at both.
    utc.timestamp = item.timestamp.toUtc();
    auto otherReply = item;
    otherReply.replyTo->mediaName = std::nullopt;
    auto otherMedia = item;
    otherMedia.media = Track(*item.media.track()).copyWith({.durationSeconds = qint64(1)});
    for (const auto& other : {utc, otherReply, otherMedia}) {
        EXPECT_NE(other, item);
        // Hashes may collide in general; these fixed values are expected not to.
        EXPECT_NE(qHash(other), qHash(item));
    }
}

} // namespace
} // namespace qb
