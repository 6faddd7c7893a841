#pragma once

#include "http_middleware/middleware_context.h"
#include "http_middleware/middleware_response.h"

#include <QCoroTask>
#include <memory>

namespace qb {

class MiddlewareChain;

// One step of a MiddlewareClient's chain. A step may answer without calling `next`, call it once,
// call it again with another context (retries), or change the request or the metadata first.
//
//   QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override
//   {
//       context.request().headers.set(QStringLiteral("X-Trace"), _trace);
//       MiddlewareResponse result = co_await next(context);
//       co_return result;
//   }
class HttpMiddleware {
public:
    // The rest of the chain after one step: the steps inside it and then the inner client. Each call
    // runs all of them again.
    class Next {
    public:
        [[nodiscard]] QCoro::Task<MiddlewareResponse> operator()(MiddlewareContext context) const;

    private:
        friend class MiddlewareChain;
        Next(std::shared_ptr<const MiddlewareChain> chain, qsizetype index) : _chain(std::move(chain)), _index(index) {}

        std::shared_ptr<const MiddlewareChain> _chain;
        qsizetype _index;
    };

    virtual ~HttpMiddleware() = default;

    [[nodiscard]] virtual QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) = 0;
    // Called on every step, in order, when a background continuation fails.
    virtual void onBackgroundError(const MiddlewareContext& context);
};

} // namespace qb
