// The profile, the account, sign-in introspection, the avatar upload and push tokens.
#include "core/data/models/auth_check_response.h"
#include "core/data/models/user_profile.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "features/profile/models/avatar_upload_url.h"
#include "features/profile/models/update_profile_request.h"

#include "core/data/sources/remote/rest_core.h"
#include "core/data/sources/remote/unsafe_url_exception.h"
#include "core/data/sources/remote/web_url.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/errors/http_status_exception.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/json_answer.h"
#include "http_middleware/stream_read_timeout_middleware.h"
#include "http_middleware/timeout_middleware.h"
#include "http_middleware/transport_error.h"
#include "http_middleware/url_text.h"

namespace qb {

namespace {

const QString users = QStringLiteral("/users/v1");
const QString fcmToken = QStringLiteral("/notifications/v1/fcm-token");

// A transport failure of the upload names the URL without its presigned query, in the message too.
std::exception_ptr withoutCredentials(std::exception_ptr failure, const QUrl& url)
{
    // Failures of other types pass through unchanged.
    const auto* transport = errorAs<TransportError>(failure);
    if (!transport)
        return failure;
    const QString shown = urlWithoutCredentials(url);
    QString message = transport->message;
    // The message may quote the URL in either spelling, for instance with %20 or with a plain
    // space, so both are replaced.
    message.replace(url.toString(QUrl::FullyEncoded), shown).replace(url.toString(), shown);
    return std::make_exception_ptr(TransportError(message, QUrl(shown)));
}

} // namespace

QCoro::Task<std::optional<UserProfile>> LarkMoorAPI::updateProfile(UpdateProfileRequest request) const
{
    // An answer without a body arrives as nullopt, which is a success here and not a parse
    // failure. The log line comes before the parse because the back end has accepted the change by
    // then, even if its answer turns out malformed.
    const std::optional<JsonValue> answer = co_await _core->call(QStringLiteral("PATCH"), users, request.toJson());
    Log::info(QStringLiteral("[LarkMoorAPI] Profile updated successfully"));
    if (!answer)
        co_return std::nullopt;
    co_return RestCore::parse<UserProfile>(*answer, UserProfile::fromJson, QStringLiteral("PATCH"), users);
}

QCoro::Task<> LarkMoorAPI::deleteAccount() const
{
    // A failed call throws out of _send, so the log line is written only after the back end has
    // accepted the deletion.
    co_await _send(QStringLiteral("DELETE"), users);
    Log::info(QStringLiteral("[LarkMoorAPI] Account deleted"));
}

QCoro::Task<AvatarUploadUrl> LarkMoorAPI::getAvatarUploadUrl() const
{
    // The content type asked for here is the one uploadAvatarToPresignedUrl sends as its header;
    // the two have to change together.
    co_return co_await _core->fetch<AvatarUploadUrl>(
        QStringLiteral("POST"), QStringLiteral("/files/v1/avatars/upload-url"), AvatarUploadUrl::fromJson,
        jsonMember("contentType", "image/jpeg"));
}

QCoro::Task<> LarkMoorAPI::uploadAvatarToPresignedUrl(QByteArray bytes, QString uploadUrl) const
{
    Log::debug(QStringLiteral("[LarkMoorAPI] Uploading avatar to presigned URL"));
    // Strict parsing leaves a malformed URL invalid instead of repairing it, so the check below
    // judges the text as it was given.
    const QUrl url(uploadUrl, QUrl::StrictMode);
    if (!isSecureUploadTarget(url))
        throw UnsafeUrlException(QStringLiteral("avatar uploads go to https only"), url);
    // The factory's bare client (no token, no retries), with a limit on a transfer that stops moving.
    MiddlewareClient client(
        _factory->client(QStringLiteral("avatar_upload"), false),
        {std::make_shared<TimeoutMiddleware>(_clock, _sleeper, TimeoutLimits{_limits.uploadStall, _limits.uploadStall}),
         std::make_shared<StreamReadTimeoutMiddleware>(_clock, _sleeper,
                                                       StreamReadTimeoutLimits{_limits.uploadStall})});
    HttpRequest request{.method = QStringLiteral("PUT"), .url = url, .body = std::move(bytes)};
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("image/jpeg"));
    // Both outcomes are kept outside the try, so that the client is closed on success and on
    // failure before either is acted on.
    std::optional<CachedResponse> answer;
    std::exception_ptr failure;
    try {
        StreamedResponse response = co_await client.send(std::move(request));
        // The whole body is read while the client is still open, which keeps the read under the
        // stall limits and lets the status check below quote the body.
        answer = co_await CachedResponse::fromStreamedResponse(std::move(response));
    } catch (...) {
        failure = std::current_exception();
    }
    // Released either way; the factory builds the next upload's client anew.
    client.close();
    // Rethrown only after the close, with the presigned query taken out of a transport error. Past
    // this point `answer` is set, as the try block ran to its end.
    if (failure)
        std::rethrow_exception(withoutCredentials(failure, url));
    // Any 2xx status counts as uploaded: 200 and 204 pass, while 304 or 403 throws with the
    // answer's text and the URL without its query.
    if (answer->statusCode < 200 || answer->statusCode > 299)
        throw HttpStatusException(answer->statusCode, QStringLiteral("PUT"), JsonAnswer::bodyText(*answer),
                                  QUrl(urlWithoutCredentials(url)));
    Log::info(QStringLiteral("[LarkMoorAPI] Avatar uploaded successfully"));
}

QCoro::Task<IntrospectResponse> LarkMoorAPI::authIntrospect() const
{
    co_return co_await _core->fetch<IntrospectResponse>(QStringLiteral("POST"), QStringLiteral("/auth/v1/introspect"),
                                                        IntrospectResponse::fromJson);
}

QCoro::Task<> LarkMoorAPI::authRegister() const
{
    co_await _send(QStringLiteral("POST"), QStringLiteral("/auth/v1/register"));
    Log::info(QStringLiteral("[LarkMoorAPI] User registered successfully"));
}

// Runs introspect, register, introspect for an unknown user, and a single introspect for a known
// one. A failure of the registration or of the second introspection goes to the caller, so there
// is no loop.
QCoro::Task<IntrospectResponse> LarkMoorAPI::authIntrospectWithAutoRegister() const
{
    try {
        // Awaited inside the try, so that the error is raised here and can be caught; returning
        // the task itself would carry it past the handler.
        co_return co_await authIntrospect();
    } catch (const ApiError& error) {
        // Only this code leads on to the registration; every other ApiError is rethrown as it
        // came, and exceptions of other types are not caught at all.
        if (error.code != ApiErrorCode::userNotRegistered)
            throw;
    }
    Log::info(QStringLiteral("[LarkMoorAPI] User not registered, registering..."));
    co_await authRegister();
    co_return co_await authIntrospect();
}

QCoro::Task<> LarkMoorAPI::registerFcmToken(QString platform, QString token) const
{
    JsonValue body = jsonMember("token", token.toStdString());
    body["platform"] = platform.toStdString();
    co_await _send(QStringLiteral("POST"), fcmToken, body);
    Log::info(QStringLiteral("[LarkMoorAPI] FCM token registered successfully"));
}

QCoro::Task<> LarkMoorAPI::deleteFcmToken(QString token) const
{
    // The token travels in the JSON body of the DELETE, on the same path that registers it, and so
    // stays out of the URL.
    co_await _send(QStringLiteral("DELETE"), fcmToken, jsonMember("token", token.toStdString()));
    Log::info(QStringLiteral("[LarkMoorAPI] FCM token deleted successfully"));
}

} // namespace qb
