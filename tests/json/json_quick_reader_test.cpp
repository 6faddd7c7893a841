/*
 * Compares the quick reader with nlohmann's parser on the same texts. The quick reader may decline
 * a text, but a tree it does return must match nlohmann's in order, kinds and values. The full
 * decoder is checked beside it, since it has to give the right tree whichever way the text was
 * read.
 */
#include "json/json_decode.h"
#include "json/json_quick_reader.h"

#include "support/hostile_json.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Same tree, kinds included: nlohmann's == takes 1 and 1.0, or a signed and an unsigned 1, as equal.
bool sameTree(const JsonValue& a, const JsonValue& b)
{
    // Comparing sizes here is what lets the loops below walk both sides while checking only one
    // end.
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        // Walks both objects in step, so the same keys in another order count as a difference.
        for (auto x = a.items().begin(), y = b.items().begin(); x != a.items().end(); ++x, ++y) {
            if (x.key() != y.key() || !sameTree(x.value(), y.value()))
                return false;
        }
        return true;
    }
    if (a.is_array())
        return std::equal(a.begin(), a.end(), b.begin(), sameTree);
    // The kinds are known to be equal by now, so this compares only values.
    return a == b;
}

// What the quick reader must do with a text; with "either", taking and declining are both right,
// but a tree it returns is still compared.
enum class Quick { taken, refused, either };

TEST(JsonQuickReader, BuildsNlohmannsTreeOrLeavesTheTextToIt)
{
    const struct {
        QByteArray text;
        Quick quick;
    } cases[] = {
        {R"({"b":1,"a":1.0,"c":[{"d":null},{}],"e":[]})", Quick::taken},
        {R"({"k":1,"j":2,"k":{"x":3}})", Quick::taken}, // the later value in the first place
        {wideObject(100), Quick::taken},
        {"\xEF\xBB\xBF" + wideObject(100), Quick::refused},
        // Containers of both kinds beside and inside each other at every depth.
        {R"([{"a":[1,{"b":[2,{}]},[]],"c":{"a":1}},{"a":{"x":[{"y":1}]},"z":0,"a":[4,[5]]},[[{}],{"q":[]}]])",
         Quick::taken},
        {" \t\r\n[true,false,null,-0,0,18446744073709551615,18446744073709551616,-9223372036854775808,"
         "-9223372036854775809,1.5e3,-2E-2,0.1,1E+2,123456789012345678901234567890] ",
         Quick::taken},
        {R"("\u00e9\uD83D\ude00\u0000\"\\\/\b\f\n\r\t")", Quick::taken},
        {"\"Привет, мир — \xf0\x9f\x98\x80 \x7f\"", Quick::taken},
        {nestedUnder("k", Json::maxDepth - 1), Quick::taken},
        {nestedUnder("k", Json::maxDepth), Quick::refused},
        {"\xEF\xBB\xBF{\"a\":1}", Quick::refused}, // nlohmann skips the byte order mark
        {"1e-400", Quick::either},
        {"1e999", Quick::refused},
        {R"("\ud800")", Quick::refused},
        {R"("\ud800\u0041")", Quick::refused},
        {R"("\udc00")", Quick::refused},
        {R"("\u12g4")", Quick::refused},
        {R"("\x")", Quick::refused},
        {"\"\xed\xa0\x80\"", Quick::refused}, // an encoded surrogate
        {"\"\xc0\xaf\"", Quick::refused},     // overlong
        {"\"\xe0\x80\xaf\"", Quick::refused}, // overlong
        {"\"\xf4\x90\x80\x80\"", Quick::refused},
        {"\"\xf0\x9f\x98\"", Quick::refused}, // cut short
        {"\"\xff\"", Quick::refused},
        {"\"a\x01\"", Quick::refused},
        {"\"open", Quick::refused},
        {"01", Quick::refused},
        {"1.", Quick::refused},
        {".5", Quick::refused},
        {"-", Quick::refused},
        {"1e", Quick::refused},
        {"+1", Quick::refused},
        {R"({"a":1,})", Quick::refused},
        {"[1,]", Quick::refused},
        {R"({"a" 1})", Quick::refused},
        {"{1:2}", Quick::refused},
        {"[1 2]", Quick::refused},
        {"tru", Quick::refused},
        {"nul", Quick::refused},
        {R"({"a":1} x)", Quick::refused},
        {"", Quick::refused},
        {"  ", Quick::refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::string text = c.text.toStdString();
        // An empty optional means the text was declined, which by itself does not say that it is
        // invalid: the byte order mark cases are declined and yet parse.
        const std::optional<JsonValue> quick = Json::readQuickly(text);
        if (c.quick != Quick::either) {
            EXPECT_EQ(quick.has_value(), c.quick == Quick::taken);
        }
        JsonValue expected;
        try {
            expected = JsonValue::parse(text);
        } catch (const JsonValue::exception&) {
            // What nlohmann refuses, the quick reader must not take, and the full decoder must
            // discard.
            EXPECT_FALSE(quick);
            EXPECT_TRUE(Json::decodeOrDiscarded(text).is_discarded());
            continue;
        }
        if (quick) {
            EXPECT_TRUE(sameTree(*quick, expected)) << quick->dump();
        }
        // Past the depth limit decode refuses what nlohmann takes.
        if (c.text != nestedUnder("k", Json::maxDepth)) {
            // For other valid texts decode must give nlohmann's tree, including those the quick
            // reader declined.
            EXPECT_TRUE(sameTree(Json::decode(text), expected));
        }
    }
}

// Guards duplicate handling in large objects, where a repeated key replaces the value but keeps
// its first position.
TEST(JsonDecode, AWideObjectKeepsEveryKeyInItsFirstPlace)
{
    // Quick, and through the full decoder, which the byte order mark sends the text to.
    for (const QByteArray& prefix : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(prefix.size());
        const JsonValue value = Json::decode((prefix + wideObject(50'000)).toStdString());
        // The repeated keys add no entries, so the size is the number of distinct keys.
        ASSERT_EQ(value.size(), 50'000u);
        EXPECT_EQ(value.begin().key(), "k0");
        // This key was given a second value, yet it is still the first entry.
        EXPECT_EQ(value.at("k0"), "again");
        EXPECT_EQ(value.at("k49990"), "again");
        EXPECT_EQ(value.at("k49999"), 49'999);
        EXPECT_EQ(std::prev(value.end()).key(), "k49999");
    }
}

} // namespace
} // namespace qb
