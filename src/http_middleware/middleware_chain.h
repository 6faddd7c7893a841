#pragma once

#include "http_middleware/http_client.h"
#include "http_middleware/http_middleware.h"

#include <QList>
#include <exception>
#include <memory>

namespace qb {

// An inner client and the fixed list of steps around it, the first entry outermost. Held by
// shared_ptr: every run, and every background continuation, keeps its chain alive.
class MiddlewareChain : public std::enable_shared_from_this<MiddlewareChain> {
public:
    static std::shared_ptr<const MiddlewareChain> create(std::shared_ptr<HttpClient> inner,
                                                         QList<std::shared_ptr<HttpMiddleware>> middlewares);

    // Runs `context` through every step, the first one seeing the request first and the answer last.
    [[nodiscard]] QCoro::Task<MiddlewareResponse> run(MiddlewareContext context) const;
    // Runs the steps from `index` on, then the inner client.
    [[nodiscard]] QCoro::Task<MiddlewareResponse> runFrom(qsizetype index, MiddlewareContext context) const;

    // onBackgroundError of every step, in order. A hook that fails does not keep the later ones from
    // running; its error is dropped, except a programming fault, which is handed back (the first one).
    std::exception_ptr notifyBackgroundError(const MiddlewareContext& context) const;

    HttpClient& inner() const { return *_inner; }

private:
    MiddlewareChain(std::shared_ptr<HttpClient> inner, QList<std::shared_ptr<HttpMiddleware>> middlewares);

    std::shared_ptr<HttpClient> _inner;
    const QList<std::shared_ptr<HttpMiddleware>> _middlewares;
};

} // namespace qb
