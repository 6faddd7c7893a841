#include "http_middleware/token_refresh_middleware.h"

#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/logging/log.h"
#include "http_middleware/token_storage.h"

namespace qb {

namespace {

void authorise(HttpRequest& request, const QString& token)
{
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
}

QString authorization(const HttpRequest& request)
{
    return request.headers.value(u"Authorization").value_or(QString());
}

bool isTokenRejected(const std::exception_ptr& error)
{
    const ApiError* apiError = errorAs<ApiError>(error);
    return apiError && (apiError->code == ApiErrorCode::expiredToken || apiError->code == ApiErrorCode::invalidToken);
}

} // namespace

TokenRefreshMiddleware::TokenRefreshMiddleware(std::shared_ptr<TokenStorage> storage, Refresher refresher)
    : _storage(std::move(storage)), _refresher(std::move(refresher))
{
}

QCoro::Task<MiddlewareResponse> TokenRefreshMiddleware::process(MiddlewareContext context, Next next)
{
    if (_storage->accessToken().isEmpty()) {
        const std::optional<QString> token = co_await _refreshTokenDeduped();
        if (token) {
            _storage->setAccessToken(*token);
            authorise(context.request(), *token);
        }
    }
    std::exception_ptr rejected;
    try {
        co_return co_await next(context);
    } catch (...) {
        if (!isTokenRejected(std::current_exception()))
            throw;
        rejected = std::current_exception();
    }
    std::optional<QString> token = _storage->accessToken();
    // A refusal of a token the storage has replaced since (its refresh ended before this answer came)
    // retries with the stored one: refreshing again would only replace a token that works.
    if (token->isEmpty() || authorization(context.request()) == QStringLiteral("Bearer ") + *token) {
        Log::info(QStringLiteral("[TokenRefreshMiddleware] Token expired, refreshing..."));
        token = co_await _refreshTokenDeduped();
        if (!token) {
            Log::warning(QStringLiteral("[TokenRefreshMiddleware] Failed to refresh token"));
            std::rethrow_exception(rejected);
        }
        _storage->setAccessToken(*token);
    }
    Log::info(QStringLiteral("[TokenRefreshMiddleware] Token refreshed, retrying request"));
    MiddlewareContext retry = context.copyForBackground();
    authorise(retry.request(), *token);
    co_return co_await next(retry);
}

QCoro::Task<std::optional<QString>> TokenRefreshMiddleware::_refreshTokenDeduped()
{
    if (_inFlight) {
        Log::verbose(1, QStringLiteral("[TokenRefreshMiddleware] Waiting for in-flight refresh"));
        const auto pending = _inFlight;
        co_return co_await pending->wait();
    }
    const auto pending = SharedResult<std::optional<QString>>::create();
    _inFlight = pending;
    std::optional<QString> token;
    std::exception_ptr error;
    try {
        token = co_await _refreshToken();
    } catch (...) {
        error = std::current_exception();
    }
    // Cleared before the waiters resume, so a later call starts a new refresh.
    _inFlight.reset();
    if (error) {
        pending->fail(error);
        std::rethrow_exception(error);
    }
    pending->resolve(token);
    co_return token;
}

QCoro::Task<std::optional<QString>> TokenRefreshMiddleware::_refreshToken()
{
    try {
        co_return co_await _refresher();
    } catch (const AppException& e) {
        Log::error(QStringLiteral("[TokenRefreshMiddleware] Refresh failed: ") + e.toString());
    }
    co_return std::nullopt;
}

} // namespace qb
