/*
 * Walks a request through the list of steps by index. `runFrom` starts the step at an index and
 * gives it a `Next` for the following one; past the last step the request goes to the inner
 * client. Each `Next` shares ownership of the chain, so a step can call it later or more than
 * once.
 */
#include "http_middleware/middleware_chain.h"

#include "json/app_exception.h"

namespace qb {

namespace {

// Owns the client and the request in its frame, so both outlast the send.
QCoro::Task<MiddlewareResponse> sendWithInner(std::shared_ptr<HttpClient> inner, HttpRequest request)
{
    StreamedResponse response = co_await inner->send(std::move(request));
    co_return MiddlewareResponse{std::move(response), std::nullopt};
}

} // namespace

MiddlewareChain::MiddlewareChain(std::shared_ptr<HttpClient> inner, QList<std::shared_ptr<HttpMiddleware>> middlewares)
    : _inner(std::move(inner)), _middlewares(std::move(middlewares))
{
}

std::shared_ptr<const MiddlewareChain> MiddlewareChain::create(std::shared_ptr<HttpClient> inner,
                                                               QList<std::shared_ptr<HttpMiddleware>> middlewares)
{
    // The constructor is private, which rules out `make_shared`; `shared_from_this` in `runFrom`
    // needs the chain to be owned by a `shared_ptr`.
    return std::shared_ptr<const MiddlewareChain>(new MiddlewareChain(std::move(inner), std::move(middlewares)));
}

QCoro::Task<MiddlewareResponse> MiddlewareChain::run(MiddlewareContext context) const
{
    return runFrom(0, std::move(context));
}

QCoro::Task<MiddlewareResponse> MiddlewareChain::runFrom(qsizetype index, MiddlewareContext context) const
{
    // With two steps, indexes 0 and 1 run them and 2 reaches the inner client; with none, index 0
    // does.
    if (index >= _middlewares.size())
        return sendWithInner(_inner, context.request());
    return _middlewares[index]->process(std::move(context), HttpMiddleware::Next(shared_from_this(), index + 1));
}

std::exception_ptr MiddlewareChain::notifyBackgroundError(const MiddlewareContext& context) const
{
    std::exception_ptr fault;
    for (const auto& middleware : _middlewares) {
        try {
            middleware->onBackgroundError(context);
        } catch (const AppException&) {
            // Dropped: one hook's failure must not keep the later ones from cleaning up.
        } catch (...) {
            if (!fault)
                fault = std::current_exception();
        }
    }
    return fault;
}

} // namespace qb
