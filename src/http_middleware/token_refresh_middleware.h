#pragma once

#include "core/utils/async/shared_result.h"
#include "http_middleware/http_middleware.h"

#include <functional>
#include <memory>
#include <optional>

namespace qb {

class TokenStorage;

// Keeps requests authorised: asks for a token before a request when the storage holds none, and once
// more when the back end answers that the token expired or is invalid, then sends that request again
// once. However many requests need a token at the same moment, one refresh runs and all share it.
class TokenRefreshMiddleware final : public HttpMiddleware {
public:
    // A new token, or none when nobody is signed in; fails when the identity service refuses or cannot
    // be reached.
    using Refresher = std::function<QCoro::Task<std::optional<QString>>()>;

    TokenRefreshMiddleware(std::shared_ptr<TokenStorage> storage, Refresher refresher);

    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;

private:
    // Joins the refresh in flight or starts one.
    [[nodiscard]] QCoro::Task<std::optional<QString>> _refreshTokenDeduped();
    // One call of the refresher; its exceptions yield nothing (programming faults pass on).
    [[nodiscard]] QCoro::Task<std::optional<QString>> _refreshToken();

    std::shared_ptr<TokenStorage> _storage;
    Refresher _refresher;
    std::shared_ptr<SharedResult<std::optional<QString>>> _inFlight;
};

} // namespace qb
