#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "http_middleware/http_middleware.h"

#include <chrono>

namespace qb {

class DeadlineQueue;

struct TimeoutLimits {
    std::chrono::milliseconds request{10'000};
    std::chrono::milliseconds background{10'000};
};

// Limits the wait for an answer's head (not its body). On expiry the request is aborted and the
// step fails with a TimeoutError.
class TimeoutMiddleware final : public HttpMiddleware {
public:
    using Limits = TimeoutLimits;

    explicit TimeoutMiddleware(Clock& clock = Clock::current(), Sleeper& sleeper = Sleeper::current(),
                               Limits limits = {});

    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;

private:
    std::shared_ptr<DeadlineQueue> _requests;
    std::shared_ptr<DeadlineQueue> _background;
};

} // namespace qb
