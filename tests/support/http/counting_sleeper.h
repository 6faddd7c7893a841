#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"

#include <memory>

namespace qb {

// The system sleeper, counting the sleeps in flight: a loopback test lets the timers it started run
// out before it ends, since a timer left pending would outlive the test.
class CountingSleeper final : public Sleeper {
public:
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop = {}) override;
    int pending() const { return _pending; }
    // Ends once no sleep is pending.
    [[nodiscard]] QCoro::Task<> idle();

private:
    int _pending = 0;
    std::shared_ptr<SharedResult<void>> _idle;
};

} // namespace qb
