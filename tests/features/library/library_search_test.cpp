/*
 * Runs typed search text through the parser, turns the parsed query into filters and checks which
 * of a fixed set of shares a library state keeps. The label language enters only through the
 * resolver callback handed to the filters, so parsing itself knows nothing of it. One test takes
 * the whole path in both languages; the others check the parser, the filters and the vibe resolver
 * alone, which tells a wrong stage from a wrong result.
 */
#include "features/library/state/library_state.h"
#include "features/library/state/query/library_search_query_parser.h"
#include "features/library/state/query/library_vibe_terms.h"
#include "library_fixture_shares.h"
#include "support/ids_of.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using enum Vibe;
// Must stay above the shares: globals in one source file are initialized in order of definition,
// and the title of s14 is built from this string.
const QString nbsp(QChar(0x00A0));

// Every kind of share the search tells apart: senders with and without names, names with two spaces or a
// no-break space, Cyrillic texts, every status, shares without vibe, reaction, media name or artist.
const QList<LibraryShare> kShares = sharesOf({
    {"s01", "Alexandria", "Night Owls", "Alex", sadness},
    {"s02", "Rock Song", "Mary Jane Trio", "Mary Jane", joy, true},
    {"s03", "Take a  b side", "Duo", "Xena", peacefulness},
    {"s04", "a b", "Duo", "Xavier", tenderness},
    {"s05", "Good Times", "Funk Unit", "Mary", power, true, Reaction::good},
    {"s06", "Fire Walk", "Flames", "Bob", tension, false, Reaction::fire},
    {"s07", "Nameless", "Anon", std::nullopt},
    {"s08", "Привет мир", "Кино", "Иван", tenderness},
    {"s09", "Quiet Storm", "Calm Collective", "Tenzin", std::nullopt, true},
    {"s10", "Loud Noises", std::nullopt, "Lola", joy},
    {"s11", std::nullopt, "Ghost", "Alex", peacefulness, true, Reaction::skip},
    {"s12", "Morning", "Sun", "Ann", sadness},
    {"s13", "Evening", "Moon", "Jane", power, true},
    {"s14", "Rock" + nbsp + "Anthem", "Stadium", "Alex", tension},
    {"s15", "Hello", "Band", "bob", std::nullopt, false, Reaction::maybe},
});

// Defined after the shares it reads, for the same reason. It is the expected result when a query
// filters nothing.
const QStringList kAll = idsOf(kShares);

struct SearchCase {
    QString text;
    QStringList en;                     // the ids kept with English labels
    // Unset means the same ids as in English, while an empty list would mean that Russian keeps
    // nothing.
    std::optional<QStringList> ru = {}; // with Russian ones, when they differ
};

// Starts from default filters, so no case inherits anything from the one before. The ids are
// sorted because the cases ask which shares are kept, not in what order.
QStringList kept(const QString& text, Language language)
{
    const VibeResolver resolve = [language](const QString& term) { return resolveVibeTerm(term, language); };
    const LibraryState state{.entries = kShares, .filters = LibrarySearchQueryParser::parse(text).applyTo({}, resolve)};
    QStringList ids = idsOf(state.libraryEntries());
    ids.sort();
    return ids;
}

TEST(LibrarySearch, KeepsWhatEachQueryAsksForInEnglishAndRussian)
{
    // A reaction outweighs the opened flag: s05 and s11 carry both and count as reacted. The three
    // status lists therefore never overlap and together cover the fixture, 8 + 3 + 4 = 15. A new
    // share must be added to one of them.
    const QStringList fresh{"s01", "s03", "s04", "s07", "s08", "s10", "s12", "s14"};
    const QStringList opened{"s02", "s09", "s13"};
    const QStringList reacted{"s05", "s06", "s11", "s15"};
    // The shares whose vibe is sadness, peacefulness or tenderness, the three that "qu" resolves
    // to.
    const QStringList quiet{"s01", "s03", "s04", "s08", "s11", "s12"};
    const SearchCase cases[] = {
        {"FROM:alex", {"s01", "s11", "s14"}},
        {R"(from:"Mary Jane")", {"s02"}},
        // Unclosed: the bare value "Mary (quote and all) names nobody.
        {R"(from:"Mary Jane)", {}},
        // The plain text keeps both spaces, so only the name with two spaces matches.
        {"a from:x b", {"s03"}},
        {"Firefrom:bob", {"s06"}},
        {"   ", kAll},
        {"status:new", fresh},
        {"status:FRESH", fresh},
        {"status:listened", opened},
        {"status:opened", opened},
        {"status:reacted", reacted},
        {"status:fresh status:reacted", reacted},
        {"status:zzz Morning", {"s12"}},
        // The energy's name holds the term in every language.
        {"vibe:qu", quiet},
        {"vibe:тих", kAll, quiet},
        {"vibe:ten", {"s04", "s06", "s08", "s14"}},
        {"vibe:lo", {"s02", "s05", "s06", "s10", "s13", "s14"}},
        {"vibe:спок", kAll, QStringList{"s03", "s11"}},
        {"vibe:xyz", kAll},
        {"vibe:xyz Morning", {"s12"}},
        {"vibe:sad vibe:joy", {"s01", "s02", "s10", "s12"}},
        // The no-break space ends the bare value; the rest is plain text.
        {"from:alex" + nbsp + "Rock", {"s14"}},
        {"FROM:ИВАН", {"s08"}},
        {"ПРИВЕТ", {"s08"}},
        {"from:a", {"s01", "s02", "s03", "s04", "s05", "s10", "s11", "s12", "s13", "s14"}},
        {"artist:duo", {"s03", "s04"}},
        {"ghost", {"s11"}},
        {"nameless", {"s07"}},
        {"bob", {"s06", "s15"}},
    };
    // Both sides are sorted before comparing, so a row may list its ids in whatever order reads
    // best.
    for (const SearchCase& row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        QStringList en = row.en;
        en.sort();
        QStringList ru = row.ru.value_or(row.en);
        ru.sort();
        EXPECT_EQ(kept(row.text, Language::en), en);
        EXPECT_EQ(kept(row.text, Language::ru), ru);
    }
}

// Cutting an operator out leaves the spaces on both its sides, so "a from:x b" gives "a  b"; only
// the ends are trimmed, no-break spaces included. An unknown status is cut out too but sets no
// filter, and values keep their case.
TEST(LibrarySearch, ParsesOperatorsOutOfThePlainText)
{
    // Fields a row leaves out hold their defaults, so comparing the whole query also catches a
    // filter set by mistake.
    const struct {
        QString text;
        ParsedLibraryQuery query;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"FROM:alex", {.fromAuthors = {"alex"}}},
        {R"(from:"Mary Jane")", {.fromAuthors = {"Mary Jane"}}},
        {R"(from:"Mary Jane)", {.plainText = "Jane", .fromAuthors = {R"("Mary)"}}},
        {"a from:x b", {.plainText = "a  b", .fromAuthors = {"x"}}},
        {"Firefrom:bob", {.plainText = "Fire", .fromAuthors = {"bob"}}},
        {"status:zzz Morning", {.plainText = "Morning"}},
        {"status:new status:listened", {.listenFilter = LibraryListenFilter::opened}},
        {"vibe:ten ARTIST:Duo vibe:lo", {.artists = {"Duo"}, .vibeTerms = {"ten", "lo"}}},
        {"from:alex" + nbsp + "Rock" + nbsp, {.plainText = "Rock", .fromAuthors = {"alex"}}},
        {R"(from:"" x)", {.plainText = R"(x)", .fromAuthors = {R"("")"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(LibrarySearchQueryParser::parse(row.text), row.query);
    }
}

// Applying a query replaces the earlier filters instead of adding to them: the old text and the
// fresh status go, and only the sort direction carries over. Ascending order alone does not count
// as an active filter.
TEST(LibrarySearch, ApplyingKeepsTheSortDirectionAndXyzAloneFiltersNothing)
{
    const VibeResolver none = [](const QString&) { return QList<Vibe>(); };
    const LibrarySearchFilters ascending{
        .plainText = "old", .listenFilter = LibraryListenFilter::fresh, .sortDirection = LibrarySortDirection::asc};
    const LibrarySearchFilters cleared = ParsedLibraryQuery{}.applyTo(ascending, none);
    EXPECT_EQ(cleared, LibrarySearchFilters{.sortDirection = LibrarySortDirection::asc});
    EXPECT_FALSE(cleared.hasActiveFilters());
    // The resolver finds no vibe for the term, so the term is dropped; filtering by an empty list
    // of vibes would instead hide everything.
    const LibrarySearchFilters xyz = LibrarySearchQueryParser::parse("vibe:xyz").applyTo(ascending, none);
    EXPECT_FALSE(xyz.hasActiveFilters());
    EXPECT_EQ(xyz.sortDirection, LibrarySortDirection::asc);
    EXPECT_TRUE(LibrarySearchFilters{.plainText = "x"}.hasActiveFilters());
    EXPECT_FALSE(LibrarySearchFilters{.plainText = ""}.hasActiveFilters());
}

// List equality checks order as well as content. "ten" matches titles from both energy groups,
// tenderness and tension, even in Russian, whereas a Russian term resolves to nothing in English.
TEST(LibrarySearch, VibeTermsResolveEnergiesBeforeTitles)
{
    EXPECT_EQ(resolveVibeTerm("QU", Language::en), (QList<Vibe>{sadness, peacefulness, tenderness}));
    EXPECT_EQ(resolveVibeTerm("гром", Language::ru), (QList<Vibe>{joy, power, tension}));
    EXPECT_EQ(resolveVibeTerm("гром", Language::en), QList<Vibe>());
    EXPECT_EQ(resolveVibeTerm("ten", Language::ru), (QList<Vibe>{tenderness, tension}));
    EXPECT_EQ(resolveVibeTerm("lo", Language::en), (QList<Vibe>{joy, power, tension}));
}

} // namespace
} // namespace qb
