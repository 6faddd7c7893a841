#pragma once

#include "http_middleware/cached_response.h"
#include "http_middleware/http_middleware.h"

#include <QSet>
#include <memory>
#include <optional>

namespace qb {

class SwrCache;

// Stale while revalidate: answers a GET from the response store at once, whatever its age, and hands
// back a revalidation that refreshes the store from the back end; at most one revalidation per key
// runs at a time. A request with "X-Skip-Cache: true" bypasses the store. A store that fails never
// fails a request: a failed read is a miss, a failed write still returns the answer. A stored answer
// that cannot be served, or that its reader cannot decode, is dropped and the back end's is read instead.
class SwrMiddleware final : public HttpMiddleware {
public:
    explicit SwrMiddleware(std::shared_ptr<SwrCache> store);

    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;
    void onBackgroundError(const MiddlewareContext& context) override;

    // Removes the stored answer to `request` that its reader refused for `reason` (`refused` as served):
    // kept, it would be read, refused and logged again until a fetch replaced it. The row goes only while
    // it still serves as what was refused, matched as read, so an answer written since (a revalidation's)
    // stays; a failed removal is logged and goes no further.
    [[nodiscard]] QCoro::Task<> drop(HttpRequest request, CachedResponse refused, QString reason);

private:
    static bool _isEligible(const HttpRequest& request);
    static QString _defaultCacheKey(const HttpRequest& request);
    static bool _defaultShouldCacheResponse(int status);
    // Why a stored answer cannot be served as the back end's (a status never stored, a length its body
    // cannot have, a redirect to nowhere), or none.
    static std::optional<QString> _unusable(const CachedResponse& stored);

    // Sends, and stores a 2xx answer unless the store was cleared after `generation` was taken.
    [[nodiscard]] QCoro::Task<MiddlewareResponse> _fetchAndCache(MiddlewareContext context, Next next, QString key,
                                                                 quint64 generation);
    [[nodiscard]] QCoro::Task<MiddlewareResponse> _revalidate(MiddlewareContext context, Next next, QString key);
    // The stored answer; a failed read is none, and so is an answer that cannot be served, which is dropped.
    [[nodiscard]] QCoro::Task<std::optional<CachedResponse>> _read(QString key, HttpRequest request);
    // Logs why the answer stored under `key` is dropped and removes its row while it still holds `refused`:
    // as the store read it, or, for a reader's refusal, as served (the row is then matched as the store
    // reads it now).
    [[nodiscard]] QCoro::Task<> _removeRefused(QString key, HttpRequest request, CachedResponse refused, QString reason,
                                               bool asServed);
    [[nodiscard]] QCoro::Task<> _write(QString key, CachedResponse response, quint64 generation, HttpRequest request);

    std::shared_ptr<SwrCache> _store;
    // Keys with a revalidation handed out; each is released by the lease its context carries.
    std::shared_ptr<QSet<QString>> _revalidating = std::make_shared<QSet<QString>>();
};

} // namespace qb
