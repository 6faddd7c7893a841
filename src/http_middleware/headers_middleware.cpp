/*
 * Adds default headers to the request and then runs the rest of the chain. Each constructor fills
 * one of two providers, and `process` awaits the asynchronous one if it is set, else calls the
 * plain one.
 */
#include "http_middleware/headers_middleware.h"

namespace qb {

HeadersMiddleware::HeadersMiddleware(HttpHeaders headers)
    : _provider([headers = std::move(headers)](const HttpRequest&) { return headers; })
{
}

HeadersMiddleware::HeadersMiddleware(Provider provider) : _provider(std::move(provider))
{
}

HeadersMiddleware::HeadersMiddleware(AsyncProvider provider) : _asyncProvider(std::move(provider))
{
}

QCoro::Task<MiddlewareResponse> HeadersMiddleware::process(MiddlewareContext context, Next next)
{
    if (_asyncProvider) {
        const HttpHeaders headers = co_await _asyncProvider(context.request());
        _addMissing(context.request(), headers);
    } else {
        _addMissing(context.request(), _provider(context.request()));
    }
    co_return co_await next(context);
}

void HeadersMiddleware::_addMissing(HttpRequest& request, const HttpHeaders& headers)
{
    for (const auto& [name, value] : headers) {
        // The lookup ignores case, so a request's own "accept" keeps a default "Accept" out.
        if (!request.headers.contains(name))
            request.headers.set(name, value);
    }
}

} // namespace qb
