#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "http_middleware/http_middleware.h"

#include <chrono>

namespace qb {

class DeadlineQueue;

struct StreamReadTimeoutLimits {
    std::chrono::milliseconds chunkGap{90'000};
};

// Limits the pause between two chunks of an answer's body (and before the first one). A stalled
// body is aborted and fails its reader with a TimeoutError; a slow body whose chunks keep coming is
// read to the end however long it takes.
class StreamReadTimeoutMiddleware final : public HttpMiddleware {
public:
    using Limits = StreamReadTimeoutLimits;

    explicit StreamReadTimeoutMiddleware(Clock& clock = Clock::current(), Sleeper& sleeper = Sleeper::current(),
                                         Limits limits = {});

    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;

private:
    std::shared_ptr<DeadlineQueue> _deadlines;
};

} // namespace qb
