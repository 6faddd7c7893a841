/*
 * Checks that decoding JSON text either yields a tree with key order and number kinds kept, or
 * fails with a FormatError. Each refused text is also given to the variant that returns a
 * discarded value instead of throwing.
 */
#include "json/format_error.h"
#include "json/json_decode.h"

#include "support/hostile_json.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Catches FormatError only, so an exception of another type escapes and fails the test.
QString failureOf(const QByteArray& text)
{
    try {
        (void)Json::decode(text.toStdString());
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("no failure");
}

TEST(JsonDecode, NestingIsRefusedPastTheLimitBeforeAnyReaderSeesIt)
{
    // The key's object is one level, so the arrays may go one short of the limit.
    const JsonValue deepest = Json::decode(nestedUnder("k", Json::maxDepth - 1).toStdString());
    EXPECT_EQ(Json::call<Json::List>(deepest, "k").size(), 1u);
    // With the object around them, 128 arrays make 129 levels, one too many; 127 arrays still
    // pass.
    for (const int depth : {Json::maxDepth, kStackBreakingDepth}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(failureOf(nestedUnder("k", depth)), QStringLiteral("JSON nested deeper than 128 levels"));
        EXPECT_TRUE(Json::decodeOrDiscarded(nestedUnder("k", depth).toStdString()).is_discarded());
    }
}

TEST(JsonDecode, EveryDecoderFailureIsAFormatError)
{
    const struct {
        QByteArray text;
        const char* starts;
    } cases[] = {
        {R"({"id":"b1","x":1e999})", "[json.exception.out_of_range.406] number overflow parsing '1e999'"},
        {R"({"id":)", "[json.exception.parse_error.101]"},
        {"\"\xff\"", "[json.exception.parse_error.101]"},
        {"", "[json.exception.parse_error.101]"},
    };
    // Only the start of each message is compared, as the rest holds details of position and input.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_TRUE(failureOf(c.text).startsWith(QLatin1String(c.starts))) << failureOf(c.text).toStdString();
        EXPECT_TRUE(Json::decodeOrDiscarded(c.text.toStdString()).is_discarded());
    }
}

TEST(JsonDecode, KeepsKeyOrderAndNumberKinds)
{
    const JsonValue value = Json::decode(R"({"b":1,"a":1.0,"c":[{"d":null}]})");
    EXPECT_EQ(value.dump(), R"({"b":1,"a":1.0,"c":[{"d":null}]})");
}

} // namespace
} // namespace qb
