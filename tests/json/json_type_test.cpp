/*
 * Checks the typed reading of values by key from a parsed JSON object: plain values, containers,
 * optionals, and objects or lists passed to a converter. A mismatch raises an ArgumentError that
 * names the key, the kind found and the kind expected. The tests turn that error into one line of
 * text, so key and message are compared together.
 */
#include "json/json_type.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Uses nlohmann's parser directly, so these tests do not depend on the project's own decoder.
JsonValue parse(const char* text)
{
    return JsonValue::parse(text);
}

// Joins the name and message of the error with " | ". A read that succeeds gives "no failure",
// which matches no expected text; other exception types pass through.
template <class F> QString failureOf(F&& read)
{
    try {
        read();
    } catch (const ArgumentError& e) {
        return e.name() + QStringLiteral(" | ") + e.message();
    }
    return QStringLiteral("no failure");
}

TEST(JsonCall, ReadsEachKindAndKeepsIntegersApartFromReals)
{
    const auto json = parse(R"({"s": "x", "i": 3, "r": 1.0, "b": true, "l": [1], "m": {"a": 1}, "n": null})");
    EXPECT_EQ(Json::call<QString>(json, "s"), QStringLiteral("x"));
    EXPECT_EQ(Json::call<qint64>(json, "i"), 3);
    EXPECT_TRUE(Json::call<bool>(json, "b"));
    EXPECT_EQ(Json::call<Json::List>(json, "l").size(), 1u);
    EXPECT_EQ(Json::call<Json::Map>(json, "m")["a"], 1);
    // A missing key and an explicit null both read as no value when the type is optional.
    EXPECT_EQ(Json::call<std::optional<qint64>>(json, "missing"), std::nullopt);
    EXPECT_EQ(Json::call<std::optional<QString>>(json, "n"), std::nullopt);
}

TEST(JsonCall, ContainersAreReadInPlaceWithoutACopy)
{
    const auto json = parse(R"({"l": [1], "m": {"a": 1}, "n": null})");
    // Comparing addresses proves that the result refers to the node inside the tree. It is
    // therefore valid only as long as the tree lives.
    EXPECT_EQ(&Json::call<Json::List>(json, "l"), &json.at("l"));
    EXPECT_EQ(&Json::call<Json::Map>(json, "m"), &json.at("m"));
    // An optional container comes back as a pointer, with a null pointer for a null or missing
    // key.
    EXPECT_EQ(Json::call<std::optional<Json::List>>(json, "l"), &json.at("l"));
    EXPECT_EQ(Json::call<std::optional<Json::Map>>(json, "n"), nullptr);
    EXPECT_EQ(Json::call<std::optional<Json::Map>>(json, "missing"), nullptr);
}

TEST(JsonCall, FailuresNameKeyFoundAndExpectedType)
{
    const auto json = parse(R"({"r": 1.5, "whole": 1.0, "s": "x", "l": [], "m": {}, "b": false, "i": 2})");
    struct Case {
        std::function<void()> read;
        const char* expected;
    };
    // Each read is wrapped in a function so that it runs, and throws, inside failureOf and not
    // while the table is built. Optional types forgive absence only: a real number or a wrong kind
    // still fails, and 1.0 is not taken as an integer.
    const Case cases[] = {
        {[&] { (void)Json::call<QString>(json, "missing"); },
         "missing | Invalid type of key \"missing\" — Null, expected String"},
        {[&] { (void)Json::call<std::optional<qint64>>(json, "r"); },
         "r | Invalid type of key \"r\" — double, expected int"},
        {[&] { (void)Json::call<qint64>(json, "whole"); },
         "whole | Invalid type of key \"whole\" — double, expected int"},
        {[&] { (void)Json::call<bool>(json, "s"); }, "s | Invalid type of key \"s\" — String, expected bool"},
        {[&] { (void)Json::call<QString>(json, "l"); },
         "l | Invalid type of key \"l\" — List<dynamic>, expected String"},
        {[&] { (void)Json::call<Json::List>(json, "m"); },
         "m | Invalid type of key \"m\" — Map<String, dynamic>, expected List<Object?>"},
        {[&] { (void)Json::call<Json::Map>(json, "b"); },
         "b | Invalid type of key \"b\" — bool, expected Map<String, Object?>"},
        {[&] { (void)Json::call<std::optional<QString>>(json, "i"); },
         "i | Invalid type of key \"i\" — int, expected String"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.read), QString::fromUtf8(c.expected));
}

TEST(JsonCall, IntegersThatDoNotFitTheTypeAreMistyped)
{
    // The values lie just outside or at the edge of a type. Cut to 32 bits, 4294967718 would pass
    // as 422 and 2147483648 as -2147483648; as a signed 64-bit number, 18446744073709551615 would
    // turn into -1.
    const auto json = parse(R"({"status": 4294967718, "code": 2147483648, "id": 18446744073709551615,
                               "low": -2147483649, "top": 2147483647, "bottom": -2147483648,
                               "wide": 9223372036854775807})");
    const std::pair<std::function<void()>, const char*> failures[] = {
        {[&] { (void)Json::call<int>(json, "status"); }, "status | Invalid type of key \"status\" — int, expected int"},
        {[&] { (void)Json::call<std::optional<int>>(json, "code"); },
         "code | Invalid type of key \"code\" — int, expected int"},
        {[&] { (void)Json::call<qint64>(json, "id"); }, "id | Invalid type of key \"id\" — int, expected int"},
        {[&] { (void)Json::call<int>(json, "low"); }, "low | Invalid type of key \"low\" — int, expected int"},
        {[&] { (void)Json::call<int>(json, "wide"); }, "wide | Invalid type of key \"wide\" — int, expected int"},
    };
    for (const auto& [read, expected] : failures)
        EXPECT_EQ(failureOf(read), QString::fromUtf8(expected));
    // Both ends of the 32-bit range are still accepted, and the last line reads "status" without
    // failure once the type is wide enough.
    EXPECT_EQ(Json::call<int>(json, "top"), 2147483647);
    EXPECT_EQ(Json::call<int>(json, "bottom"), -2147483648);
    EXPECT_EQ(Json::call<qint64>(json, "wide"), 9223372036854775807);
    EXPECT_EQ(Json::call<qint64>(json, "status"), 4294967718);
}

TEST(JsonParse, ConvertsObjectsOrFallsBack)
{
    const auto json = parse(R"({"o": {"v": 7}, "l": [1, 2]})");
    const std::function<qint64(const JsonValue&)> value = [](const JsonValue& o) { return Json::call<qint64>(o, "v"); };
    EXPECT_EQ(Json::parseJson<qint64>(json, "o", value), 7);
    // The fallback is used because "l" holds a list and not an object; the same call without a
    // fallback raises the error instead.
    EXPECT_EQ(Json::parseJson<qint64>(json, "l", value, [] { return qint64(-1); }), -1);
    EXPECT_EQ(failureOf([&] { (void)Json::parseJson<qint64>(json, "l", value); }),
              QString::fromUtf8("l | Invalid type of key \"l\" — List<dynamic>, expected Map<String, Object?>"));
    // The converter's own failure passes through unchanged.
    EXPECT_EQ(failureOf([&] { (void)Json::parseJson<qint64>(parse(R"({"o": {}})"), "o", value); }),
              QString::fromUtf8("v | Invalid type of key \"v\" — Null, expected int"));
}

TEST(JsonParseJsonList, HandsOverOnlyWholeListsOfObjects)
{
    const std::function<std::size_t(const JsonValue&)> count = [](const JsonValue& l) { return l.size(); };
    // The value 99 is no list's length here, so it shows that the fallback ran and the converter
    // did not.
    const std::function<std::size_t()> none = [] { return std::size_t(99); };
    const auto json = parse(R"({"ok": [{}, {}], "empty": [], "mixed": [{}, {}, "x"], "obj": {}})");

    EXPECT_EQ(Json::parseJsonList<std::size_t>(json, "ok", count), 2u);
    // An empty list is a valid list: the converter runs and returns 0.
    EXPECT_EQ(Json::parseJsonList<std::size_t>(json, "empty", count), 0u);
    // One wrong element rejects the whole list; the two good objects before it are not handed over
    // as a shorter list.
    EXPECT_EQ(Json::parseJsonList<std::size_t>(json, "mixed", count, none), 99u);
    EXPECT_EQ(Json::parseJsonList<std::size_t>(json, "obj", count, none), 99u);
    // The index counts from zero, so the string in third place is reported as "mixed[2]".
    EXPECT_EQ(failureOf([&] { (void)Json::parseJsonList<std::size_t>(json, "mixed", count); }),
              QString::fromUtf8("mixed | Invalid element at \"mixed[2]\" — String, expected a JSON object"));
    EXPECT_EQ(failureOf([&] { (void)Json::parseJsonList<std::size_t>(json, "obj", count); }),
              QString::fromUtf8("obj | Invalid type of key \"obj\" — Map<String, dynamic>, expected List"));
}

} // namespace
} // namespace qb
