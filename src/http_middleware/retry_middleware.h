#pragma once

#include "core/utils/async/sleeper.h"
#include "http_middleware/http_middleware.h"

#include <chrono>
#include <exception>

namespace qb {

struct RetryLimits {
    int maxRetries = 3;
    std::chrono::milliseconds baseDelay{200};
    int maxExponent = 6; // caps the doubling of the delay
};

// Repeats idempotent requests that met a transport failure, a time-out or a temporary answer (408,
// 429, 5xx), waiting 200, 400, 800 ms between attempts. The answer of the last attempt is returned
// as it is; the bodies of the answers it replaces are discarded.
class RetryMiddleware final : public HttpMiddleware {
public:
    using Limits = RetryLimits;

    explicit RetryMiddleware(Sleeper& sleeper = Sleeper::current(), Limits limits = {});

    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;

private:
    // The wait before retry `attempt`, counted from 1.
    std::chrono::milliseconds _defaultDelay(int attempt) const;
    static bool _defaultShouldRetryRequest(const HttpRequest& request);
    static bool _defaultShouldRetryResponse(int status);
    static bool _defaultShouldRetryError(const std::exception_ptr& error);

    Sleeper& _sleeper;
    Limits _limits;
};

} // namespace qb
