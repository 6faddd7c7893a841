#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "http_middleware/circuit_breaker_middleware.h"
#include "http_middleware/http_headers.h"
#include "http_middleware/retry_middleware.h"
#include "http_middleware/stream_read_timeout_middleware.h"
#include "http_middleware/timeout_middleware.h"
#include "http_middleware/token_refresh_middleware.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace qb {

struct CachedResponse;
class HttpClient;
class MiddlewareClient;
class SwrCache;
class SwrMiddleware;
class TokenStorage;

struct HttpFactoryLimits {
    RetryLimits retry = {};
    CircuitBreakerLimits circuitBreaker = {};
    TimeoutLimits timeout = {};
    StreamReadTimeoutLimits streamReadTimeout = {};
};

// The one place HTTP clients are made. Builds the global middleware chain once and hands out named
// clients, each kept for reuse; every client with the global chain shares its middlewares (the refresh
// in flight, the de-duplication table, the revalidating keys, the circuits).
//
//   HttpFactory factory(networkCache, [gateway] { return gateway->idToken(true); }, tokenStorage,
//                       QStringLiteral("quillbay/0.1.0/windows"));
//   std::shared_ptr<MiddlewareClient> api = factory.client(QStringLiteral("larkmoor"));
//   std::shared_ptr<MiddlewareClient> upload = factory.client(QStringLiteral("avatar_upload"), false);
class HttpFactory {
public:
    // A new inner client on each call: the platform client, or the mock back end.
    using InnerClientMaker = std::function<std::shared_ptr<HttpClient>()>;
    using Limits = HttpFactoryLimits;

    HttpFactory(std::shared_ptr<SwrCache> networkCache, TokenRefreshMiddleware::Refresher tokenRefresher,
                std::shared_ptr<TokenStorage> tokenStorage, QString userAgent,
                InnerClientMaker innerClientMaker = createPlatformClient, Clock& clock = Clock::current(),
                Sleeper& sleeper = Sleeper::current(), Limits limits = {});
    ~HttpFactory();

    // The client kept under `name`, built on first use over a new inner client, with the global
    // middlewares or none. Later calls return the kept client whatever `useGlobalMiddlewares` says,
    // unless it was closed: a closed client is built anew, so every upload reaches an open client.
    std::shared_ptr<MiddlewareClient> client(const QString& name, bool useGlobalMiddlewares = true);

    // Drops the stored answer to `request` that the client's decoder refused for `reason`; the caller then
    // reads the back end's answer.
    [[nodiscard]] QCoro::Task<> dropStoredAnswer(HttpRequest request, CachedResponse refused, QString reason);

    // The global middlewares, outermost first.
    const QList<std::shared_ptr<HttpMiddleware>>& globalMiddlewares() const { return _globalMiddlewares; }

    static std::shared_ptr<HttpClient> createPlatformClient();

private:
    // "Authorization: Bearer <token>" while the storage holds a token; nothing otherwise.
    static HttpHeaders _bearerHeaders(const TokenStorage& storage);

    InnerClientMaker _innerClientMaker;
    std::shared_ptr<TokenStorage> _tokenStorage;
    const HttpHeaders _defaultHeaders{{QStringLiteral("Accept"), QStringLiteral("application/json")}};
    const QString _userAgent;
    const std::shared_ptr<SwrMiddleware> _responseStore;
    const QList<std::shared_ptr<HttpMiddleware>> _globalMiddlewares;
    QHash<QString, std::shared_ptr<MiddlewareClient>> _clients;
};

} // namespace qb
