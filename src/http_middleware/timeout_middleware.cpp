#include "http_middleware/timeout_middleware.h"

#include "http_middleware/deadline_queue.h"

namespace qb {

TimeoutMiddleware::TimeoutMiddleware(Clock& clock, Sleeper& sleeper, Limits limits)
    : _requests(DeadlineQueue::create(clock, sleeper, limits.request)),
      _background(DeadlineQueue::create(clock, sleeper, limits.background))
{
}

QCoro::Task<MiddlewareResponse> TimeoutMiddleware::process(MiddlewareContext context, Next next)
{
    const std::shared_ptr<DeadlineQueue>& deadlines = context.isBackground() ? _background : _requests;
    // A fresh trigger per pass: a retry's earlier attempt may have fired its own.
    const auto trigger = std::make_shared<AbortTrigger>();
    context.request().abortTrigger = trigger;
    return deadlines->within(
        next(context), [trigger] { trigger->fire(); },
        TimeoutError(QStringLiteral("No response head"), deadlines->limit()));
}

} // namespace qb
