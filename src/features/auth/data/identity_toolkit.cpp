#include "features/auth/data/identity_toolkit.h"

#include "core/utils/logging/log.h"
#include "features/auth/data/identity_service_codes.h"
#include "features/auth/data/idp_collision.h"
#include "features/auth/models/auth_failure.h"
#include "http_middleware/cached_response.h"
#include "http_middleware/deadline_queue.h"
#include "http_middleware/http_client.h"
#include "http_middleware/timeout_error.h"
#include "http_middleware/transport_error.h"
#include "http_middleware/url_text.h"
#include "json/json_decode.h"

#include <QStringDecoder>
#include <QUrlQuery>

namespace qb {

namespace {

using namespace std::chrono_literals;

const QString didNotAnswer = QStringLiteral("Identity Toolkit did not answer in time");

// The provider sign-in's request URI: a fixed address on the loopback name, without port or path.
constexpr const char* idpRequestUri = "http://localhost";

// The body as text, in the charset its content type names; JSON's own UTF-8 when it names none we know.
QString bodyText(const CachedResponse& response)
{
    if (const std::optional<QString> charset = response.charset()) {
        if (QStringDecoder decoder(charset->toLatin1().constData()); decoder.isValid())
            return decoder.decode(response.body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8.decode(response.body);
}

// Sends the request and reads the whole answer; the deadline covers both.
QCoro::Task<CachedResponse> exchange(std::shared_ptr<HttpClient> client, HttpRequest request)
{
    StreamedResponse response = co_await client->send(std::move(request));
    co_return co_await CachedResponse::fromStreamedResponse(std::move(response));
}

JsonValue textValue(const QString& text)
{
    return text.toStdString();
}

// Registration and password sign-in send the same fields.
JsonValue passwordBody(const QString& email, const QString& password)
{
    JsonValue body = JsonValue::object();
    body["email"] = textValue(email);
    body["password"] = textValue(password);
    body["returnSecureToken"] = true;
    return body;
}

} // namespace

IdentityToolkit::IdentityToolkit(QString apiKey, std::shared_ptr<HttpClient> client, IdentityEndpoints endpoints,
                                 Clock& clock, Sleeper& sleeper, Limits limits)
    : _apiKey(std::move(apiKey)), _client(std::move(client)), _endpoints(std::move(endpoints)),
      _deadline(DeadlineQueue::create(clock, sleeper, limits.exchange))
{
}

IdentityToolkit::~IdentityToolkit() = default;

QCoro::Task<IdentitySignIn> IdentityToolkit::signUp(QString email, QString password)
{
    const JsonValue answer = co_await _postJson(QStringLiteral("/v1/accounts:signUp"), passwordBody(email, password));
    co_return _signInResult(answer);
}

QCoro::Task<IdentitySignIn> IdentityToolkit::signInWithPassword(QString email, QString password)
{
    const JsonValue answer =
        co_await _postJson(QStringLiteral("/v1/accounts:signInWithPassword"), passwordBody(email, password));
    co_return _signInResult(answer);
}

QCoro::Task<IdentitySignIn> IdentityToolkit::signInWithIdp(ProviderCredential credential, std::optional<QString> linkTo)
{
    JsonValue body = JsonValue::object();
    body["requestUri"] = idpRequestUri;
    body["returnSecureToken"] = true;
    body["returnIdpCredential"] = true;
    if (linkTo)
        body["idToken"] = textValue(*linkTo);
    const JsonValue providerFields = credential.toIdpRequest();
    for (const auto& field : providerFields.items())
        body[field.key()] = field.value();
    const JsonValue answer = co_await _postJson(QStringLiteral("/v1/accounts:signInWithIdp"), std::move(body));
    if (Json::call<std::optional<bool>>(answer, "needConfirmation").value_or(false))
        throw IdpCollision(Json::call<std::optional<QString>>(answer, "email").value_or(QString()),
                           std::move(credential));
    co_return _signInResult(answer);
}

QCoro::Task<AccountLookup> IdentityToolkit::lookup(QString idToken)
{
    JsonValue body = JsonValue::object();
    body["idToken"] = textValue(idToken);
    const JsonValue answer = co_await _postJson(QStringLiteral("/v1/accounts:lookup"), std::move(body));
    const JsonValue users = Json::parseJsonList<JsonValue>(answer, "users", [](const JsonValue& list) { return list; });
    if (users.empty())
        throw AuthFailure(AuthFailureCode::userNotFound);
    const JsonValue& user = users.front();
    co_return AccountLookup{
        .email = Json::call<std::optional<QString>>(user, "email"),
        .providerIds = Json::parseJsonList<QList<QString>>(
            user, "providerUserInfo",
            [](const JsonValue& infos) {
                QList<QString> ids;
                for (const JsonValue& info : infos)
                    ids.append(Json::call<QString>(info, "providerId"));
                return ids;
            },
            [] { return QList<QString>(); }),
    };
}

QCoro::Task<> IdentityToolkit::sendPasswordReset(QString email)
{
    JsonValue body = JsonValue::object();
    body["requestType"] = "PASSWORD_RESET";
    body["email"] = textValue(email);
    co_await _postJson(QStringLiteral("/v1/accounts:sendOobCode"), std::move(body));
}

QCoro::Task<> IdentityToolkit::revokeAppleToken(QString token, QString idToken)
{
    JsonValue body = JsonValue::object();
    body["providerId"] = textValue(appleProviderId);
    body["tokenType"] = "ACCESS_TOKEN";
    body["token"] = textValue(token);
    body["idToken"] = textValue(idToken);
    co_await _postJson(QStringLiteral("/v2/accounts:revokeToken"), std::move(body));
}

QCoro::Task<IdentityTokens> IdentityToolkit::refresh(QString refreshToken)
{
    const QByteArray form = "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(refreshToken);
    const JsonValue answer = co_await _post(_url(_endpoints.token, QStringLiteral("/v1/token")), form,
                                            QStringLiteral("application/x-www-form-urlencoded"));
    co_return _tokens(answer, {"id_token", "refresh_token", "expires_in", "user_id"});
}

QUrl IdentityToolkit::_url(const QUrl& endpoint, const QString& path) const
{
    QUrl url = endpoint;
    url.setPath(path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), _apiKey);
    url.setQuery(query);
    return url;
}

QCoro::Task<JsonValue> IdentityToolkit::_postJson(QString path, JsonValue body)
{
    return _post(_url(_endpoints.identity, path), QByteArray::fromStdString(body.dump()),
                 QStringLiteral("application/json"));
}

QCoro::Task<JsonValue> IdentityToolkit::_post(QUrl url, QByteArray body, QString contentType)
{
    const auto abort = std::make_shared<AbortTrigger>();
    HttpRequest request{
        .method = QStringLiteral("POST"),
        .url = url,
        .headers = {{QStringLiteral("Content-Type"), contentType}},
        .body = std::move(body),
        .followRedirects = false,
        .abortTrigger = abort,
    };
    QCoro::Task<CachedResponse> exchanging = _deadline->within(
        exchange(_client, std::move(request)), [abort] { abort->fire(); },
        TimeoutError(didNotAnswer, _deadline->limit()));
    std::optional<CachedResponse> response;
    try {
        CachedResponse answered = co_await std::move(exchanging);
        response.emplace(std::move(answered));
    } catch (const TransportError& error) {
        throw AuthFailure(AuthFailureCode::networkRequestFailed, _transportMessage(error));
    } catch (const TimeoutError&) {
        throw AuthFailure(AuthFailureCode::networkRequestFailed, didNotAnswer);
    }

    const int status = response->statusCode;
    const QString text = bodyText(*response);
    JsonValue answer = text.isEmpty() ? JsonValue::object() : Json::decodeOrDiscarded(text.toStdString());
    if (answer.is_discarded())
        throw AuthFailure(AuthFailureCode::internalError, QStringLiteral("HTTP %1: not a JSON body").arg(status));
    if (!answer.is_object())
        throw AuthFailure(AuthFailureCode::internalError, QStringLiteral("HTTP %1: unexpected body").arg(status));
    if (status < 200 || status > 299)
        throw _failure(answer, status);
    co_return answer;
}

QString IdentityToolkit::_transportMessage(const TransportError& error) const
{
    // Qt's texts can quote the request's URL, key and all: then only the kind of failure is told.
    const QString query = error.url.query(QUrl::FullyEncoded);
    const bool quotesQuery =
        (!_apiKey.isEmpty() && error.message.contains(_apiKey)) || (!query.isEmpty() && error.message.contains(query));
    if (!quotesQuery)
        return error.message;
    return QStringLiteral("Transport failure at %1").arg(urlWithoutCredentials(error.url));
}

AuthFailure IdentityToolkit::_failure(const JsonValue& body, int status)
{
    const JsonValue& error = Json::valueAt(body, "error");
    const std::optional<QString> message =
        error.is_object() ? Json::call<std::optional<QString>>(error, "message") : std::nullopt;
    const QStringList pieces = message.value_or(QString()).split(QStringLiteral(" : "));
    const QString serviceCode = pieces.first().trimmed();
    if (serviceCode.isEmpty())
        return AuthFailure(AuthFailureCode::internalError, QStringLiteral("HTTP %1").arg(status));
    std::optional<QString> detail;
    if (pieces.size() >= 2)
        detail = pieces.mid(1).join(QStringLiteral(" : ")).trimmed();
    const QString code = authFailureCodeFor(serviceCode);
    Log::warning(QStringLiteral("[IdentityToolkit] HTTP %1 %2 -> %3").arg(QString::number(status), serviceCode, code));
    return AuthFailure(code, detail);
}

IdentitySignIn IdentityToolkit::_signInResult(const JsonValue& answer)
{
    IdentityTokens tokens = _tokens(answer, {"idToken", "refreshToken", "expiresIn", "localId"});
    return IdentitySignIn{.email = Json::call<std::optional<QString>>(answer, "email"), .tokens = std::move(tokens)};
}

IdentityTokens IdentityToolkit::_tokens(const JsonValue& answer, const TokenKeys& keys)
{
    IdentityTokens tokens;
    tokens.idToken = Json::call<QString>(answer, keys.idToken);
    tokens.refreshToken = Json::call<QString>(answer, keys.refreshToken);
    tokens.expiresIn = _seconds(Json::call<QString>(answer, keys.expiresIn));
    tokens.uid = Json::call<QString>(answer, keys.uid);
    return tokens;
}

std::chrono::seconds IdentityToolkit::_seconds(const QString& text)
{
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    return ok ? std::chrono::seconds(seconds) : std::chrono::seconds(3600s);
}

} // namespace qb
