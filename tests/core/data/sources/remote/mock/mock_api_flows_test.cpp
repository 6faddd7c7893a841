// The REST client end to end over the mock back end: the whole chain, a SQLite response store, no socket.
#include "core/data/models/auth_check_response.h"
#include "core/data/models/platform.h"
#include "core/data/models/user_profile.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/errors/api_error.h"
#include "features/profile/models/avatar_upload_url.h"
#include "features/profile/models/update_profile_request.h"
#include "support/await_task.h"
#include "support/ids_of.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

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

} // namespace
} // namespace qb
