// The track search and media routes: resolving a link, following it to ready, earlier sends.
#include "core/data/models/media.h"
#include "core/data/models/track_search_result.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

using MockMediaRoutes = MockStack;

TEST_F(MockMediaRoutes, SearchAndResolveRefuseBadInputAndUnknownItemsAreNotFound)
{
    expectAnswers({
        {"GET", "/api/tracks/v1/search", {}, 422, "VALIDATION_ERROR", "q must be at least 2 characters"},
        {"GET", "/api/tracks/v1/search?q=%20a+%20", {}, 422, "VALIDATION_ERROR", "q must be at least 2 characters"},
        {"GET", "/api/tracks/v1/search?q=zz", {}, 200},
        {"POST", "/api/media/v1/resolve", {}, 422, "VALIDATION_ERROR", "Invalid streaming URL"},
        {"POST", "/api/media/v1/resolve", R"({"url": "not a link"})", 422, "VALIDATION_ERROR", "Invalid streaming URL"},
        {"POST", "/api/media/v1/resolve", R"({"url": "https://music.youtube.com/album/xyz"})", 422, "VALIDATION_ERROR",
         "Invalid streaming URL"},
        {"POST", "/api/media/v1/resolve", R"({"url": 7})", 422},
        {"POST", "/api/media/v1/resolve", R"({"url": "https://open.spotify.com/album/xyz"})", 200},
        {"GET", "/api/media/v1/trk-never-issued", {}, 404, "NOT_FOUND", "Media not found"},
        // The resolve path read with GET is a media id like any other.
        {"GET", "/api/media/v1/resolve", {}, 404, "NOT_FOUND", "Media not found"},
        {"GET", "/api/media/v1/trk-never-issued/sends", {}, 200},
    });
    EXPECT_EQ(raw(request("GET", "/api/media/v1/trk-never-issued/sends")).json(),
              (JsonValue{{"items", JsonValue::array()}}));
    EXPECT_EQ(raw(request("GET", "/api/tracks/v1/search?q=zz")).json(), (JsonValue{{"items", JsonValue::array()}}));
}

TEST_F(MockMediaRoutes, AResolvedLinkIsFollowedToReadyOnTheClock)
{
    const Media pending = awaitTask(api.resolveMediaUrl(QStringLiteral("  https://open.spotify.com/track/abc  ")));
    EXPECT_EQ(pending.status(), MediaStatus::pending);
    EXPECT_EQ(pending.name(), std::nullopt);
    EXPECT_EQ(pending.sourcePlatformId(), "SPOTIFY");

    auto polling = api.awaitMediaReady(pending, [] { return false; });
    time.advance(10s);
    const Media ready = awaitTask(std::move(polling));
    EXPECT_EQ(ready.status(), MediaStatus::ready);
    EXPECT_EQ(ready.id(), pending.id());
    EXPECT_TRUE(ready.name());
    // Fetched after 0.5, 1.3, 2.3 and 4.3 s; the item turns ready 4 s after it was resolved.
    EXPECT_EQ(sentTo("GET", QStringLiteral("/api/media/v1/") + pending.id()), 4);

    // Resolving the same link again answers the same item, now ready.
    EXPECT_EQ(awaitTask(api.resolveMediaUrl(QStringLiteral("https://open.spotify.com/track/abc"))), ready);
}

TEST_F(MockMediaRoutes, ASearchOfTwoWordsFindsTheTrackWhoseRecordingsDisagree)
{
    // Catalog track 16 is also found as a live recording.
    const Track& track = MockCatalog::trackAt(16);
    const QList<TrackSearchResult> cards =
        awaitTask(api.searchTracks(QStringLiteral(" %1 %2 ").arg(track.name->toUpper(), *track.artistName)));
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0).name, *track.name);
    EXPECT_EQ(cards.at(1).name, *track.name + " (Live)");
}

} // namespace
} // namespace qb
