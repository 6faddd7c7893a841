// The account, profile and platform routes, through the application's chain.
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/errors/api_error.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

#include <functional>

namespace qb {
namespace {

class MockAccountRoutes : public MockStack {
protected:
    // The status of a success, or the error the chain raised.
    struct Outcome {
        int status = 0;
        std::optional<ApiError> error = {};
    };

    Outcome send(const QString& method, const QString& path, const QByteArray& body = {})
    {
        try {
            return {call(request(method, path, body)).status};
        } catch (const ApiError& error) {
            return {error.status, error};
        }
    }

    JsonValue introspect() { return call(request("POST", "/api/auth/v1/introspect")).json(); }
};

TEST_F(MockAccountRoutes, IntrospectionAnswersTheOwnerUntilDeletionAndTheNewcomerAfterRegistering)
{
    EXPECT_EQ(introspect(), (JsonValue{{"uid", world().me().id.toStdString()}, {"user", world().me().toJson()}}));

    EXPECT_EQ(send("POST", "/api/auth/v1/register").status, 204); // already registered: nothing changes
    EXPECT_EQ(send("DELETE", "/api/users/v1").status, 204);
    EXPECT_EQ(send("DELETE", "/api/users/v1").status, 204);
    const Outcome deleted = send("POST", "/api/auth/v1/introspect");
    ASSERT_TRUE(deleted.error);
    EXPECT_EQ(deleted.error->status, 401);
    EXPECT_EQ(deleted.error->code, ApiErrorCode::userNotRegistered);
    EXPECT_EQ(deleted.error->detail, "User is authenticated but not registered in this application.");

    EXPECT_EQ(send("POST", "/api/auth/v1/register").status, 204);
    const JsonValue newcomer = introspect();
    EXPECT_EQ(newcomer.at("user").at("username"),
              MockSeeds::of(MockScenario::newcomer, time).me.username.toStdString());
    EXPECT_EQ(newcomer.at("uid"), newcomer.at("user").at("id"));
}

TEST_F(MockAccountRoutes, TheProfileUpdateChecksInItsOrderAndAppliesWhatItWasGiven)
{
    const QString friendUsername = MockSeeds::of(MockScenario::lived, time).friendsDirectory.first().username;
    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 code units
    using Check = std::function<void(const UserProfile&)>;
    const struct {
        QByteArray body;
        int status;
        ApiErrorCode code = ApiErrorCode::unknown;
        QString detail = {};
        Check check = {};
    } cases[] = {
        {"{}", 422, ApiErrorCode::validationError, "At least one profile field is required"},
        {R"({"name": null, "username": null})", 422, ApiErrorCode::validationError,
         "At least one profile field is required"},
        {R"({"libraryAutoArchiveAfterHours": 8761, "name": "x"})", 422, ApiErrorCode::validationError,
         "libraryAutoArchiveAfterHours must be between 0 and 8760"},
        {R"({"libraryAutoArchiveAfterHours": 48})",
         204,
         ApiErrorCode::unknown,
         {},
         [](const UserProfile& me) { EXPECT_EQ(me.libraryAutoArchiveAfterHours, 48); }},
        {R"({"libraryAutoArchiveAfterHours": null})",
         204,
         ApiErrorCode::unknown,
         {},
         [](const UserProfile& me) { EXPECT_EQ(me.libraryAutoArchiveAfterHours, std::nullopt); }},
        // Trimmed, but not lower-cased: the capital letter stays and breaks the alphabet.
        {R"({"username": "  Alex.b "})", 422, ApiErrorCode::validationError,
         "username must be 4-12 characters of [a-z0-9._]"},
        {QStringLiteral(R"({"username": "%1", "name": "n"})").arg(friendUsername).toUtf8(), 409,
         ApiErrorCode::usernameTaken, "Username is already taken"},
        {R"({"username": " alex.b "})", 204},
        {R"({"username": "alex.b"})", 204}, // the user's own username is never taken
        {R"({"name": " a "})", 422, ApiErrorCode::validationError, "name must be 2-16 characters"},
        // Lengths count UTF-16 code units: nine of these are eighteen.
        {QStringLiteral(R"({"name": "%1"})").arg(smile.repeated(9)).toUtf8(), 422, ApiErrorCode::validationError,
         "name must be 2-16 characters"},
        {R"({"name": "My NSFW band"})", 422, ApiErrorCode::contentRejected, "Text did not pass moderation"},
        {R"({"username": "nsfw.fan"})", 422, ApiErrorCode::contentRejected, "Text did not pass moderation"},
        {R"({"avatarUrl": "https://mock.invalid/files/elsewhere.png"})", 422, ApiErrorCode::validationError,
         "avatarUrl must point to an avatar uploaded via POST /files/v1/avatars/upload-url"},
        {QStringLiteral(R"({"name": " %1 ", "primaryPlatformId": "TIDAL"})").arg(smile.repeated(8)).toUtf8(),
         204,
         ApiErrorCode::unknown,
         {},
         [&](const UserProfile& me) {
             EXPECT_EQ(me.name, smile.repeated(8));
             EXPECT_EQ(me.primaryPlatformId, "TIDAL");
             EXPECT_EQ(me.username, "alex.b");
         }},
        {R"({"avatarUrl": null})",
         204,
         ApiErrorCode::unknown,
         {},
         [this](const UserProfile& me) { EXPECT_EQ(me.avatarUrl, world().defaultAvatarUrl()); }},
    };
    for (const auto& c : cases) {
        const Outcome outcome = send("PATCH", "/api/users/v1", c.body);
        EXPECT_EQ(outcome.status, c.status) << c.body.toStdString();
        EXPECT_EQ(outcome.error ? outcome.error->code : ApiErrorCode::unknown, c.code) << c.body.toStdString();
        EXPECT_EQ(outcome.error ? outcome.error->detail : QString(), c.detail) << c.body.toStdString();
        if (c.check)
            c.check(world().me());
    }
}

TEST_F(MockAccountRoutes, AnAvatarTravelsFromItsSlotThroughTheUploadClientIntoTheProfile)
{
    for (int round = 1; round <= 2; ++round) {
        const JsonValue slot =
            call(request("POST", "/api/files/v1/avatars/upload-url", R"({"contentType":"image/jpeg"})")).json();
        QStringList keys;
        for (const auto& [key, value] : slot.items())
            keys.append(QString::fromStdString(key));
        EXPECT_EQ(keys, (QStringList{"uploadUrl", "expiresIn", "objectKey", "objectUrl", "contentType"}));
        EXPECT_EQ(slot.at("expiresIn"), 300);

        const auto upload = factory->client(QStringLiteral("avatar_upload"), false);
        EXPECT_FALSE(upload->isClosed()) << round;
        const CachedResponse uploaded =
            awaitTask(upload->put(QUrl(QString::fromStdString(slot.at("uploadUrl").get<std::string>())),
                                  QByteArray(2048, 'j'), {{"Content-Type", "image/jpeg"}}));
        EXPECT_EQ(uploaded.statusCode, 200);
        EXPECT_TRUE(uploaded.body.isEmpty());
        // The upload ends by releasing its client; the next one gets a fresh one.
        upload->close();

        const QString objectUrl = QString::fromStdString(slot.at("objectUrl").get<std::string>());
        call(request("PATCH", "/api/users/v1", QStringLiteral(R"({"avatarUrl": "%1"})").arg(objectUrl).toUtf8()));
        EXPECT_EQ(introspect().at("user").at("avatarUrl"), objectUrl.toStdString());
    }

    for (const HttpRequest& sent : received()) {
        const bool isUpload = sent.url.path().startsWith("/uploads/avatars/");
        EXPECT_EQ(sent.headers.value(u"Authorization"),
                  isUpload ? std::nullopt : std::optional(QStringLiteral("Bearer mock-test-token")))
            << sent.url.toString().toStdString();
    }
}

TEST_F(MockAccountRoutes, PushTokensAreAddedAndRemovedEvenWhenNeverRegistered)
{
    EXPECT_EQ(send("POST", "/api/notifications/v1/fcm-token", R"({"token":"abc","platform":"IOS"})").status, 204);
    EXPECT_TRUE(world().fcmTokens().contains("abc"));
    EXPECT_EQ(send("DELETE", "/api/notifications/v1/fcm-token", R"({"token":"abc"})").status, 204);
    EXPECT_EQ(send("DELETE", "/api/notifications/v1/fcm-token", R"({"token":"never"})").status, 204);
    EXPECT_FALSE(world().fcmTokens().contains("abc"));
}

} // namespace
} // namespace qb
