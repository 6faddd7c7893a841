// The REST client end to end over the mock back end: the whole chain, a SQLite response store, no socket.
#include "core/data/models/auth_check_response.h"
#include "core/data/models/platform.h"
#include "core/data/models/user_profile.h"
#include "core/data/sources/local/sql/sql_value.h"
#include "core/data/sources/remote/api_fixture.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "features/library/models/library_share.h"
#include "features/profile/models/avatar_upload_url.h"
#include "features/profile/models/update_profile_request.h"
#include "support/await_task.h"
#include "support/ids_of.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"
#include "support/with_columns.h"

#include <algorithm>

namespace qb {
namespace {

using namespace std::chrono_literals;

QCoro::Task<QList<QList<Platform>>> everyList(QCoro::AsyncGenerator<QList<Platform>> lists)
{
    QList<QList<Platform>> seen;
    QCORO_FOREACH(const QList<Platform>& list, lists)
    {
        seen.append(list);
    }
    co_return seen;
}

// The first list only; the watch is dropped after it, which leaves a revalidation running.
QCoro::Task<QList<Platform>> firstList(QCoro::AsyncGenerator<QList<Platform>> lists)
{
    auto first = co_await lists.begin();
    co_return *first;
}

class MockApiFlows : public MockStack {
protected:
    ApiError failure(QCoro::Task<std::optional<UserProfile>> update)
    {
        try {
            awaitTask(std::move(update));
        } catch (const ApiError& error) {
            return error;
        }
        ADD_FAILURE() << "no ApiError";
        return {};
    }
};

TEST_F(MockApiFlows, IntrospectionGivesTheScenariosProfileAndRegistersOnceAfterDeletion)
{
    EXPECT_EQ(awaitTask(api.authIntrospectWithAutoRegister()).user.toJson(), world().me().toJson());
    EXPECT_EQ(sentTo("POST", "/api/auth/v1/register"), 0);

    awaitTask(api.deleteAccount());
    const IntrospectResponse again = awaitTask(api.authIntrospectWithAutoRegister());
    EXPECT_EQ(again.user.username, MockSeeds::of(MockScenario::newcomer, time).me.username);
    EXPECT_EQ(again.uid, again.user.id);
    EXPECT_EQ(sentTo("POST", "/api/auth/v1/register"), 1);
    EXPECT_EQ(sentTo("POST", "/api/auth/v1/introspect"), 3);
}

TEST_F(MockApiFlows, PlatformsComeFromTheNetworkThenFromTheStoreWhileTheyRevalidate)
{
    const QStringList six{"SPOTIFY", "APPLE_MUSIC", "YOUTUBE_MUSIC", "YANDEX", "DEEZER", "TIDAL"};
    const QList<QList<Platform>> first = awaitTask(everyList(api.watchPlatforms()));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(idsOf(first.first()), six);
    EXPECT_EQ(first.first().first().logoUrl, "https://mock.invalid/logos/spotify.png");

    // The second watch answers from the store while the back end still holds the revalidation.
    delays.hold = true;
    EXPECT_EQ(awaitTask(firstList(api.watchPlatforms())), first.first());
    EXPECT_EQ(delays.pending(), QList<std::chrono::milliseconds>{200ms});
    delays.end(0);
    time.flush();
    EXPECT_EQ(sentTo("GET", "/api/platforms/v1"), 2);
}

TEST_F(MockApiFlows, ProfileUpdatesAnswerWithoutBodyOrWithTheRightApiError)
{
    EXPECT_EQ(awaitTask(api.updateProfile({.name = QStringLiteral("Alex")})), std::nullopt);
    EXPECT_EQ(world().me().name, "Alex");

    const QString friendUsername = MockSeeds::of(MockScenario::lived, time).friendsDirectory.first().username;
    const ApiError taken = failure(api.updateProfile({.username = friendUsername}));
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.code, ApiErrorCode::usernameTaken);

    const ApiError rejected = failure(api.updateProfile({.username = QStringLiteral("nsfw.fan")}));
    EXPECT_EQ(rejected.status, 422);
    EXPECT_EQ(rejected.code, ApiErrorCode::contentRejected);
    EXPECT_EQ(rejected.detail, "Text did not pass moderation");
}

TEST_F(MockApiFlows, AvatarsUploadWithoutATokenAndBecomeTheProfilesAvatar)
{
    for (int round = 0; round < 2; ++round) {
        const AvatarUploadUrl slot = awaitTask(api.getAvatarUploadUrl());
        awaitTask(api.uploadAvatarToPresignedUrl(QByteArray(4096, 'j'), slot.uploadUrl));
        awaitTask(api.updateProfile({.avatarUrl = slot.objectUrl}));
        EXPECT_EQ(awaitTask(api.authIntrospect()).user.avatarUrl, slot.objectUrl);
    }
    int uploads = 0;
    for (const HttpRequest& sent : received()) {
        if (!sent.url.path().startsWith("/uploads/avatars/"))
            continue;
        ++uploads;
        EXPECT_FALSE(sent.headers.contains(u"Authorization"));
    }
    EXPECT_EQ(uploads, 2);
}

// A stored first page of the library that the client cannot read or use is no answer: the back end's
// list is the first and only one the watch yields, and the damaged row is gone.
TEST_F(MockApiFlows, AStoredLibraryPageTheClientCannotUseGivesWayToTheBackEnds)
{
    const QStringList backEnd = idsOf(awaitTask(collect(api.watchLibrary(false, true))).events.last());
    ASSERT_FALSE(backEnd.isEmpty());
    const QString key = QStringLiteral("GET:") + mockOrigin() + QStringLiteral("/api/library/v2/shares?archived=false");
    const QByteArray otherPage = R"({"items":[],"nextCursor":null})";
    const SqlColumnValues healthy{{"key", key},
                                  {"status_code", qint64(200)},
                                  {"body", otherPage},
                                  {"headers", QStringLiteral(R"({"Content-Type":"application/json"})")},
                                  {"content_length", {}},
                                  {"is_redirect", qint64(0)},
                                  {"cached_at", toSqlSeconds(time.now())}};
    const auto damaged = [&healthy](std::initializer_list<std::pair<QString, SqlValue>> changes) {
        return withColumns(healthy, changes);
    };
    const struct {
        const char* name;
        SqlColumnValues row;
    } cases[] = {
        {"bytes that are no JSON", damaged({{"body", QByteArray("\x89PNG\r\n\x1a\n\0\0")}})},
        {"JSON that is no object", damaged({{"body", QByteArray("[1,2]")}})},
        {"a page the model reader refuses", damaged({{"body", QByteArray(R"({"items":[{"id":"s1"}]})")}})},
        {"headers that are no JSON", damaged({{"headers", QStringLiteral("Content-Type: application/json")}})},
        {"status 999 and a huge length",
         damaged({{"status_code", qint64(999)}, {"content_length", qint64(999'999'999)}})},
        {"a huge length", damaged({{"content_length", qint64(999'999'999)}})},
        {"a 302 without a location", damaged({{"status_code", qint64(302)}, {"is_redirect", qint64(1)}})},
        {"a redirect without a location", damaged({{"is_redirect", qint64(1)}})},
        {"a time far ahead", damaged({{"cached_at", toSqlSeconds(time.now()) + 100LL * 365 * 24 * 3600}})},
        {"a body stored as text", damaged({{"body", QString::fromLatin1(otherPage)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        awaitTask(database->upsert(CacheDatabase::httpCacheEntries(), c.row));
        const auto shown = awaitTask(collect(api.watchLibrary(false)));
        EXPECT_FALSE(shown.error) << describe(shown.error).toStdString();
        EXPECT_EQ(shown.events.size(), 1);
        EXPECT_EQ(idsOf(shown.events.value(0)), backEnd);
        drainStore();
        const auto row = awaitTask(database->selectByKey(CacheDatabase::httpCacheEntries(), key));
        if (row) {
            const bool unchanged = std::all_of(c.row.cbegin(), c.row.cend(), [&row](const auto& column) {
                return row->value(column.first) == column.second;
            });
            EXPECT_FALSE(unchanged);
        }
    }
}

} // namespace
} // namespace qb
