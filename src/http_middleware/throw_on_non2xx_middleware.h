#pragma once

#include "http_middleware/http_middleware.h"

namespace qb {

// Turns every answer outside 2xx into an error: ApiError when the body is a problem-details object
// of the back end, HttpStatusException otherwise.
class ThrowOnNon2xxMiddleware final : public HttpMiddleware {
public:
    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;
};

} // namespace qb
