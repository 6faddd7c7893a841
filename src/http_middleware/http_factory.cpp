/*
 * Assembles one list of middlewares and hands out named clients built over it or over none. The
 * list is made in the constructor and shared, so clients with it use the same middleware objects,
 * while each newly built client asks the maker for an inner client.
 */
#include "http_middleware/http_factory.h"

#include "http_middleware/dedup_middleware.h"
#include "http_middleware/headers_middleware.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/platform_http_client.h"
#include "http_middleware/swr_middleware.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "http_middleware/token_storage.h"

namespace qb {

// Members initialise in the order the class declares them, so the default headers, `_userAgent`,
// `_tokenStorage` and `_responseStore` are ready when the list reads them. The list's order
// matters: the header steps come before de-duplication, so its key covers the bearer token, and
// de-duplication comes before the response store, so waiters share one pass through it. Retry
// wraps the circuit breaker and the time-outs, so each further call it makes to `next` passes
// through them again.
HttpFactory::HttpFactory(std::shared_ptr<SwrCache> networkCache, TokenRefreshMiddleware::Refresher tokenRefresher,
                         std::shared_ptr<TokenStorage> tokenStorage, QString userAgent,
                         InnerClientMaker innerClientMaker, Clock& clock, Sleeper& sleeper, Limits limits)
    : _innerClientMaker(std::move(innerClientMaker)), _tokenStorage(std::move(tokenStorage)),
      _userAgent(std::move(userAgent)), _responseStore(std::make_shared<SwrMiddleware>(std::move(networkCache))),
      _globalMiddlewares{
          std::make_shared<HeadersMiddleware>(_defaultHeaders),
          std::make_shared<HeadersMiddleware>(HttpHeaders{{QStringLiteral("User-Agent"), _userAgent}}),
          // Holds the storage, not the factory: clients handed out may outlive it.
          std::make_shared<HeadersMiddleware>(HeadersMiddleware::Provider(
              [storage = _tokenStorage](const HttpRequest&) { return _bearerHeaders(*storage); })),
          std::make_shared<TokenRefreshMiddleware>(_tokenStorage, std::move(tokenRefresher)),
          std::make_shared<ThrowOnNon2xxMiddleware>(),
          std::make_shared<DedupMiddleware>(),
          _responseStore,
          std::make_shared<RetryMiddleware>(sleeper, limits.retry),
          std::make_shared<CircuitBreakerMiddleware>(clock, limits.circuitBreaker),
          std::make_shared<TimeoutMiddleware>(clock, sleeper, limits.timeout),
          std::make_shared<StreamReadTimeoutMiddleware>(clock, sleeper, limits.streamReadTimeout),
      }
{
}

HttpFactory::~HttpFactory() = default;

std::shared_ptr<MiddlewareClient> HttpFactory::client(const QString& name, bool useGlobalMiddlewares)
{
    const auto kept = _clients.constFind(name);
    if (kept != _clients.cend() && !(*kept)->isClosed())
        return *kept;
    auto built = std::make_shared<MiddlewareClient>(
        _innerClientMaker(), useGlobalMiddlewares ? _globalMiddlewares : QList<std::shared_ptr<HttpMiddleware>>{});
    // Replaces a closed client under the same name. The rebuilt one follows the flag of this call,
    // not that of the first.
    _clients.insert(name, built);
    return built;
}

std::shared_ptr<HttpClient> HttpFactory::createPlatformClient()
{
    return std::make_shared<PlatformHttpClient>();
}

QCoro::Task<> HttpFactory::dropStoredAnswer(HttpRequest request, CachedResponse refused, QString reason)
{
    // The same object sits in the global list, so the drop acts on the store that clients with
    // that list go through.
    return _responseStore->drop(std::move(request), std::move(refused), std::move(reason));
}

HttpHeaders HttpFactory::_bearerHeaders(const TokenStorage& storage)
{
    // Without a token no field is returned, which leaves the request without an Authorization
    // header instead of one with a bare "Bearer ".
    if (storage.accessToken().isEmpty())
        return {};
    return {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + storage.accessToken()}};
}

} // namespace qb
