#pragma once

#include "core/utils/async/shared_result.h"
#include "http_middleware/cached_response.h"
#include "http_middleware/http_middleware.h"

#include <QHash>
#include <memory>

namespace qb {

// Lets identical reads (GET, HEAD, OPTIONS with the same URL and headers) that overlap in time share
// one request: the first goes on, the others wait for its answer and get a copy of it.
class DedupMiddleware final : public HttpMiddleware {
public:
    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;

private:
    struct InFlightRequest {
        std::shared_ptr<SharedResult<CachedResponse>> result = SharedResult<CachedResponse>::create();
        int waiters = 0;
        bool fromCache = false;
    };

    static bool _isEligible(const HttpRequest& request);
    // The SHA-256 hex digest of the method, URL and every header (the bearer token among them): the
    // signature itself never leaves this function.
    static QString _dedupSignature(const HttpRequest& request);
    void _remove(const QString& key, const std::shared_ptr<InFlightRequest>& flight);

    QHash<QString, std::shared_ptr<InFlightRequest>> _inFlight;
};

} // namespace qb
