#include "http_middleware/stream_read_timeout_middleware.h"

#include "http_middleware/deadline_queue.h"
#include "http_middleware/timed_byte_stream.h"

namespace qb {

StreamReadTimeoutMiddleware::StreamReadTimeoutMiddleware(Clock& clock, Sleeper& sleeper, Limits limits)
    : _deadlines(DeadlineQueue::create(clock, sleeper, limits.chunkGap))
{
}

QCoro::Task<MiddlewareResponse> StreamReadTimeoutMiddleware::process(MiddlewareContext context, Next next)
{
    MiddlewareResponse result = co_await next(context);
    result.response.body = std::make_shared<TimedByteStream>(std::move(result.response.body), _deadlines);
    co_return result;
}

} // namespace qb
