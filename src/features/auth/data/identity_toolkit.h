#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "features/auth/data/account_lookup.h"
#include "features/auth/data/identity_endpoints.h"
#include "features/auth/data/identity_sign_in.h"
#include "features/auth/data/provider_credential.h"
#include "json/json_type.h"

#include <QByteArray>
#include <QCoroTask>
#include <QLatin1String>
#include <chrono>
#include <memory>
#include <string_view>

namespace qb {

class AuthFailure;
class DeadlineQueue;
class HttpClient;
class TransportError;

struct IdentityToolkitLimits {
    // One exchange with the service, from sending to the last byte of the answer.
    std::chrono::milliseconds exchange{20'000};
};

// The REST client of the identity service and its token service, straight over the platform client:
// no bearer header, cache, retry or breaker. Redirects are not followed. Failures are AuthFailure
// (transport, body, service errors), IdpCollision, or the JSON reader's error for a missing answer key.
// The API key travels in the query of every call and never reaches a message or a log line.
class IdentityToolkit {
public:
    using Limits = IdentityToolkitLimits;

    // The identity service's provider ids for Apple and Google.
    static constexpr QLatin1String appleProviderId{"apple.com"};
    static constexpr QLatin1String googleProviderId{"google.com"};

    // Makes no request.
    IdentityToolkit(QString apiKey, std::shared_ptr<HttpClient> client, IdentityEndpoints endpoints,
                    Clock& clock = Clock::current(), Sleeper& sleeper = Sleeper::current(), Limits limits = {});
    ~IdentityToolkit();

    [[nodiscard]] QCoro::Task<IdentitySignIn> signUp(QString email, QString password);
    [[nodiscard]] QCoro::Task<IdentitySignIn> signInWithPassword(QString email, QString password);
    // `linkTo`: the ID token of an account the provider is to be linked to.
    [[nodiscard]] QCoro::Task<IdentitySignIn> signInWithIdp(ProviderCredential credential,
                                                            std::optional<QString> linkTo = std::nullopt);
    [[nodiscard]] QCoro::Task<AccountLookup> lookup(QString idToken);
    [[nodiscard]] QCoro::Task<> sendPasswordReset(QString email);
    [[nodiscard]] QCoro::Task<> revokeAppleToken(QString token, QString idToken);
    [[nodiscard]] QCoro::Task<IdentityTokens> refresh(QString refreshToken);

private:
    // The answer keys of a token record: the identity service and the token service name them apart.
    struct TokenKeys {
        std::string_view idToken, refreshToken, expiresIn, uid;
    };

    QUrl _url(const QUrl& endpoint, const QString& path) const;
    [[nodiscard]] QCoro::Task<JsonValue> _postJson(QString path, JsonValue body);
    [[nodiscard]] QCoro::Task<JsonValue> _post(QUrl url, QByteArray body, QString contentType);
    QString _transportMessage(const TransportError& error) const;
    static AuthFailure _failure(const JsonValue& body, int status);
    static IdentitySignIn _signInResult(const JsonValue& answer);
    static IdentityTokens _tokens(const JsonValue& answer, const TokenKeys& keys);
    static std::chrono::seconds _seconds(const QString& text);

    QString _apiKey;
    std::shared_ptr<HttpClient> _client;
    IdentityEndpoints _endpoints;
    std::shared_ptr<DeadlineQueue> _deadline;
};

} // namespace qb
