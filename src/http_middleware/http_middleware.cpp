/*
 * Passes a step's call of `next` to the chain at the stored index, and makes the background error
 * hook optional.
 */
#include "http_middleware/http_middleware.h"

#include "http_middleware/middleware_chain.h"

namespace qb {

QCoro::Task<MiddlewareResponse> HttpMiddleware::Next::operator()(MiddlewareContext context) const
{
    return _chain->runFrom(_index, std::move(context));
}

void HttpMiddleware::onBackgroundError(const MiddlewareContext&)
{
}

} // namespace qb
