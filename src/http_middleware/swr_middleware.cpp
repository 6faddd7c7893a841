#include "http_middleware/swr_middleware.h"

#include "core/utils/errors/describe.h"
#include "core/utils/logging/log.h"
#include "http_middleware/swr_cache.h"
#include "http_middleware/url_text.h"
#include "json/app_exception.h"

namespace qb {

namespace {

const QString cacheKeyKey = QStringLiteral("swr:cacheKey");
const QString revalidatingKey = QStringLiteral("swr:revalidating");
// The store's generation when the request that a revalidation refreshes began: the revalidation
// carries that request's credentials, so the same fence holds for it.
const QString generationKey = QStringLiteral("swr:generation");

QString describeRequest(const HttpRequest& request)
{
    return request.method + QLatin1Char(' ') + urlWithoutCredentials(request.url);
}

void releaseLease(const MiddlewareContext& context)
{
    if (context.lease())
        context.lease()->release();
}

} // namespace

SwrMiddleware::SwrMiddleware(std::shared_ptr<SwrCache> store) : _store(std::move(store))
{
}

QCoro::Task<MiddlewareResponse> SwrMiddleware::process(MiddlewareContext context, Next next)
{
    if (!_isEligible(context.request()))
        co_return co_await next(context);
    const QString key = _defaultCacheKey(context.request());
    context.metadata().insert(cacheKeyKey, key);
    if (context.isBackground())
        co_return co_await _revalidate(context, next, key);

    const quint64 generation = _store->generation();
    const std::optional<CachedResponse> stored = co_await _read(key, context.request());
    if (!stored)
        co_return co_await _fetchAndCache(context, next, key, generation);
    context.markAsFromCache();
    if (_revalidating->contains(key))
        co_return MiddlewareResponse{stored->toStreamedResponse(context.request()), std::nullopt};

    MiddlewareContext revalidation = context.copyForBackground();
    revalidation.metadata().insert(revalidatingKey, true);
    revalidation.metadata().insert(generationKey, generation);
    _revalidating->insert(key);
    // Released by the revalidation, or when its context goes unrun (an outer step threw after next()).
    revalidation.setLease(std::make_shared<ContextLease>([revalidating = std::weak_ptr(_revalidating), key] {
        if (const auto keys = revalidating.lock())
            keys->remove(key);
    }));
    co_return MiddlewareResponse{stored->toStreamedResponse(context.request()), std::move(revalidation)};
}

void SwrMiddleware::onBackgroundError(const MiddlewareContext& context)
{
    releaseLease(context);
}

QCoro::Task<MiddlewareResponse> SwrMiddleware::_revalidate(MiddlewareContext context, Next next, QString key)
{
    const QVariant captured = context.metadata().value(generationKey);
    const quint64 generation = captured.isValid() ? captured.toULongLong() : _store->generation();
    std::exception_ptr error;
    try {
        MiddlewareResponse result = co_await _fetchAndCache(context, next, key, generation);
        releaseLease(context);
        co_return result;
    } catch (...) {
        error = std::current_exception();
    }
    releaseLease(context);
    std::rethrow_exception(error);
}

QCoro::Task<MiddlewareResponse> SwrMiddleware::_fetchAndCache(MiddlewareContext context, Next next, QString key,
                                                              quint64 generation)
{
    MiddlewareResponse result = co_await next(context);
    if (!_defaultShouldCacheResponse(result.response.statusCode))
        co_return result;
    const CachedResponse whole = co_await CachedResponse::fromStreamedResponse(std::move(result.response));
    co_await _write(key, whole, generation, context.request());
    co_return MiddlewareResponse{whole.toStreamedResponse(context.request()), std::nullopt};
}

QCoro::Task<std::optional<CachedResponse>> SwrMiddleware::_read(QString key, HttpRequest request)
{
    std::optional<CachedResponse> stored;
    try {
        stored = co_await _store->get(key);
    } catch (const AppException& e) {
        Log::warning(QStringLiteral("[SwrMiddleware] Cache read failed for %1, fetching instead: %2")
                         .arg(describeRequest(request), e.toString()));
    }
    if (!stored)
        co_return std::nullopt;
    const std::optional<QString> unusable = _unusable(*stored);
    if (!unusable)
        co_return stored;
    co_await _removeRefused(std::move(key), std::move(request), std::move(*stored), *unusable, false);
    co_return std::nullopt;
}

std::optional<QString> SwrMiddleware::_unusable(const CachedResponse& stored)
{
    // Only what this middleware writes can be served: any other status would reach the caller as the
    // back end's answer.
    if (!_defaultShouldCacheResponse(stored.statusCode))
        return QStringLiteral("status %1 is never stored").arg(stored.statusCode);
    if (stored.contentLength && (*stored.contentLength < 0 || *stored.contentLength > stored.body.size()))
        return QStringLiteral("content length %1 for a body of %2 bytes")
            .arg(QString::number(*stored.contentLength), QString::number(stored.body.size()));
    if (stored.isRedirect && !stored.headers.contains(u"Location"))
        return QStringLiteral("a redirect without a location");
    return std::nullopt;
}

QCoro::Task<> SwrMiddleware::drop(HttpRequest request, CachedResponse refused, QString reason)
{
    QString key = _defaultCacheKey(request);
    return _removeRefused(std::move(key), std::move(request), std::move(refused), std::move(reason), true);
}

QCoro::Task<> SwrMiddleware::_removeRefused(QString key, HttpRequest request, CachedResponse refused, QString reason,
                                            bool asServed)
{
    Log::warning(QStringLiteral("[SwrMiddleware] Dropped an unreadable cached answer for %1, fetching instead: %2")
                     .arg(describeRequest(request), reason));
    try {
        std::optional<CachedResponse> stored = refused;
        if (asServed) {
            stored = co_await _store->get(key);
            if (stored && stored->served() != refused.served())
                co_return;
        }
        if (stored)
            co_await _store->remove(std::move(key), std::move(*stored));
    } catch (const AppException& e) {
        Log::warning(QStringLiteral("[SwrMiddleware] Cache removal failed for %1: %2")
                         .arg(describeRequest(request), e.toString()));
    }
}

QCoro::Task<> SwrMiddleware::_write(QString key, CachedResponse response, quint64 generation, HttpRequest request)
{
    if (generation < _store->generation()) {
        if (Log::enabled(LogLevel::debug))
            Log::debug(QStringLiteral("[SwrMiddleware] Not caching %1: the cache was cleared while it was fetched")
                           .arg(describeRequest(request)));
        co_return;
    }
    try {
        co_await _store->set(std::move(key), std::move(response), generation);
    } catch (const AppException& e) {
        Log::warning(QStringLiteral("[SwrMiddleware] Cache write failed for %1: %2")
                         .arg(describeRequest(request), e.toString()));
    }
}

bool SwrMiddleware::_isEligible(const HttpRequest& request)
{
    return request.method == QLatin1String("GET") &&
           request.headers.value(u"X-Skip-Cache") != std::optional<QString>(QStringLiteral("true"));
}

QString SwrMiddleware::_defaultCacheKey(const HttpRequest& request)
{
    return request.method + QLatin1Char(':') + request.url.toString(QUrl::FullyEncoded);
}

bool SwrMiddleware::_defaultShouldCacheResponse(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace qb
