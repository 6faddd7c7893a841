#pragma once

#include "core/utils/async/sleeper.h"

namespace qb {

// No simulated latency: what is measured is the dispatch alone.
class InstantSleeper final : public Sleeper {
public:
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds, std::stop_token = {}) override { co_return; }
};

} // namespace qb
