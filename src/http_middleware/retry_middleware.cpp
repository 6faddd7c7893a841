#include "http_middleware/retry_middleware.h"

#include "http_middleware/transport_error.h"

namespace qb {

RetryMiddleware::RetryMiddleware(Sleeper& sleeper, Limits limits) : _sleeper(sleeper), _limits(limits)
{
}

QCoro::Task<MiddlewareResponse> RetryMiddleware::process(MiddlewareContext context, Next next)
{
    if (!_defaultShouldRetryRequest(context.request()))
        co_return co_await next(context);
    MiddlewareContext attempt = context;
    for (int n = 0;; ++n) {
        std::optional<MiddlewareResponse> answer;
        std::exception_ptr error;
        try {
            MiddlewareResponse result = co_await next(attempt);
            answer = std::move(result);
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            if (n >= _limits.maxRetries || !_defaultShouldRetryError(error))
                std::rethrow_exception(error);
        } else {
            if (attempt.isFromCache() || answer->backgroundContinuation || n >= _limits.maxRetries ||
                !_defaultShouldRetryResponse(answer->response.statusCode))
                co_return std::move(*answer);
            try {
                co_await ByteStream::drain(answer->response.body);
            } catch (const AppException&) {
                // The answer is replaced anyway; its body stops at its first error.
            }
        }
        co_await _sleeper.sleep(_defaultDelay(n + 1));
        attempt = context.copyWith(MiddlewareContext::cloneRequest(context.request()));
    }
}

std::chrono::milliseconds RetryMiddleware::_defaultDelay(int attempt) const
{
    return _limits.baseDelay * (qint64(1) << std::min(attempt - 1, _limits.maxExponent));
}

bool RetryMiddleware::_defaultShouldRetryRequest(const HttpRequest& request)
{
    static const QStringList idempotent{QStringLiteral("GET"), QStringLiteral("HEAD"), QStringLiteral("OPTIONS"),
                                        QStringLiteral("PUT"), QStringLiteral("DELETE")};
    return idempotent.contains(request.method);
}

bool RetryMiddleware::_defaultShouldRetryResponse(int status)
{
    return status == 408 || status == 429 || status >= 500;
}

bool RetryMiddleware::_defaultShouldRetryError(const std::exception_ptr& error)
{
    return isTransportOrTimeout(error);
}

} // namespace qb
