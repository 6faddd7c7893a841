// The library read: its query checks, its filters and its contract example.
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "mock_route_table.h"
#include "support/ids_of.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

using MockLibraryRoutes = MockStack;

TEST_F(MockLibraryRoutes, TheQueryIsCheckedInItsOrder)
{
    const QString path = QStringLiteral("/api/library/v2/shares");
    expectAnswers({
        {"GET",
         path + "?status=notPlayed&status=notPlayed",
         {},
         422,
         "VALIDATION_ERROR",
         "status accepts a single value: notPlayed | noReaction | reacted"},
        {"GET", path + "?status=Reacted&vibe=loud&sort=up", {}, 422, "VALIDATION_ERROR", "Unknown status Reacted"},
        {"GET", path + "?vibe=joy&vibe=calm&vibe=loud&sort=up", {}, 422, "VALIDATION_ERROR", "Unknown vibe calm"},
        {"GET", path + "?sort=ASC", {}, 422, "VALIDATION_ERROR", "sort accepts asc | desc"},
        {"GET", path + "?status=reacted&vibe=joy&sort=desc&archived=true&from=me&artist=x&q=a", {}, 200},
    });
}

TEST_F(MockLibraryRoutes, TheFiltersReachTheWorldsRead)
{
    const Track& track = MockCatalog::trackAt(1);
    const QString artist = track.artistName->toUpper();
    const QString part = track.name->left(3);
    const auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    const struct {
        QString query;
        LibraryQuery expected;
    } cases[] = {
        {"", {}},
        {"?archived=true", {.archived = true}},
        {"?archived=TRUE", {}},
        {"?sort=asc", {.descending = false}},
        {"?from=me&from=user-nora", {.from = {"me", "user-nora"}}},
        {"?artist=" + encoded(artist), {.artist = {artist}}},
        {"?vibe=power&vibe=peacefulness", {.vibes = {Vibe::power, Vibe::peacefulness}}},
        {"?status=noReaction&archived=true", {.archived = true, .status = LibraryStatusFilter::noReaction}},
        {"?q=" + encoded(part), {.q = part}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const QStringList expected = idsOf(world().library(c.expected));
        EXPECT_EQ(idsOf(raw(request("GET", "/api/library/v2/shares" + c.query)).json()), expected);
    }
    // The oldest live letter comes first when sorted ascending.
    const QStringList ascending = idsOf(raw(request("GET", "/api/library/v2/shares?sort=asc")).json());
    EXPECT_EQ(ascending.first(), "lib-021");
}

TEST_F(MockLibraryRoutes, TheExampleShowsADeletedSenderAndARemovedNote)
{
    MockWorld fresh;
    const JsonValue example = routeOf("GET", "/library/v2/shares").responseExample(fresh);
    const JsonValue& items = example.at("items");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items.at(2).at("from"), (JsonValue{{"id", "user-gone"}, {"deleted", true}}));
    EXPECT_TRUE(items.at(3).contains("noteRemoved"));
    EXPECT_FALSE(items.at(3).contains("note"));
}

} // namespace
} // namespace qb
