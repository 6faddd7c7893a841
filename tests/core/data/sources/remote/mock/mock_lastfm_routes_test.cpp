// The Last.fm routes: the two-step connection, its state and the recent tracks.
#include "core/data/models/lastfm_connection.h"
#include "core/data/models/lastfm_recent_track.h"
#include "core/data/sources/remote/api_fixture.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

#include <QUrlQuery>

namespace qb {
namespace {

using namespace std::chrono_literals;

using MockLastfmRoutes = MockStack;

TEST_F(MockLastfmRoutes, TheConnectionStepsAnswerByTheStateOfTheAuthorisation)
{
    expectAnswers({
        {"POST",
         "/api/lastfm/v1/auth/complete",
         {},
         409,
         "LASTFM_AUTH_NOT_STARTED",
         "No pending Last.fm authorization"},
        {"GET", "/api/lastfm/v1/recent-tracks", {}, 409, "LASTFM_NOT_CONNECTED", "Last.fm account is not connected"},
        {"GET", "/api/lastfm/v1/connection", {}, 200},
        {"POST", "/api/lastfm/v1/auth/start", {}, 200},
        {"POST",
         "/api/lastfm/v1/auth/complete",
         {},
         409,
         "LASTFM_AUTH_PENDING",
         "The user has not approved access on Last.fm yet"},
        {"POST", "/api/lastfm/v1/auth/complete", {}, 200},
        {"POST",
         "/api/lastfm/v1/auth/complete",
         {},
         409,
         "LASTFM_AUTH_NOT_STARTED",
         "No pending Last.fm authorization"},
        {"GET", "/api/lastfm/v1/recent-tracks?limit=3", {}, 200},
        {"DELETE", "/api/lastfm/v1/connection", {}, 204},
        {"DELETE", "/api/lastfm/v1/connection", {}, 204},
        {"GET", "/api/lastfm/v1/recent-tracks", {}, 409, "LASTFM_NOT_CONNECTED", "Last.fm account is not connected"},
        // A new start voids the first one's progress.
        {"POST", "/api/lastfm/v1/auth/start", {}, 200},
        {"POST",
         "/api/lastfm/v1/auth/complete",
         {},
         409,
         "LASTFM_AUTH_PENDING",
         "The user has not approved access on Last.fm yet"},
        {"POST", "/api/lastfm/v1/auth/start", {}, 200},
        {"POST",
         "/api/lastfm/v1/auth/complete",
         {},
         409,
         "LASTFM_AUTH_PENDING",
         "The user has not approved access on Last.fm yet"},
    });
    EXPECT_EQ(raw(request("GET", "/api/lastfm/v1/connection")).json(), (JsonValue{{"connected", false}}));
}

TEST_F(MockLastfmRoutes, TheClientConnectsThroughTheBrowserPageAndThenReadsTenRecentTracks)
{
    const auto refused = awaitTask(collect(api.watchLastfmRecentTracks()));
    ASSERT_TRUE(refused.error);
    ASSERT_TRUE(errorAs<ApiError>(refused.error));
    EXPECT_EQ(errorAs<ApiError>(refused.error)->code, ApiErrorCode::lastfmNotConnected);

    // The listening service's own authorisation page, with the mock's placeholder key.
    const QUrl page = awaitTask(api.startLastfmAuth());
    EXPECT_EQ(page.host(), "www.last.fm");
    EXPECT_EQ(page.path(), "/api/auth/");
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue("api_key"), "mock");
    EXPECT_EQ(query.queryItemValue("token"), "mock-1");

    try {
        awaitTask(api.completeLastfmAuth());
        ADD_FAILURE() << "the first completion connected";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.code, ApiErrorCode::lastfmAuthPending);
    }
    const LastfmConnection connected = awaitTask(api.completeLastfmAuth());
    EXPECT_TRUE(connected.connected);
    EXPECT_EQ(connected.username, world().me().username);
    EXPECT_EQ(connected.connectedAt, time.now());
    EXPECT_EQ(awaitTask(collect(api.watchLastfmConnection())).events.last(), connected);

    const auto recent = awaitTask(collect(api.watchLastfmRecentTracks()));
    ASSERT_FALSE(recent.error);
    const QList<LastfmRecentTrack> tracks = recent.events.last();
    ASSERT_EQ(tracks.size(), 10);
    EXPECT_TRUE(tracks.first().nowPlaying);
    EXPECT_EQ(tracks.first().playedAt, std::nullopt);
    for (qsizetype k = 1; k < tracks.size(); ++k) {
        EXPECT_FALSE(tracks.at(k).nowPlaying);
        ASSERT_TRUE(tracks.at(k).playedAt);
        EXPECT_EQ(tracks.at(k).playedAt->micros, time.now().micros - k * qint64(20 * 60'000'000LL)) << k;
    }
    EXPECT_TRUE(tracks.last().url.startsWith("https://www.last.fm/music/"));
}

} // namespace
} // namespace qb
