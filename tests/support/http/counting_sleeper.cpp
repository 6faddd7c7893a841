#include "support/http/counting_sleeper.h"

namespace qb {

QCoro::Task<> CountingSleeper::sleep(std::chrono::milliseconds duration, std::stop_token stop)
{
    ++_pending;
    co_await Sleeper::fallback().sleep(duration, std::move(stop));
    if (--_pending == 0) {
        if (auto idle = std::exchange(_idle, nullptr))
            idle->resolve();
    }
}

QCoro::Task<> CountingSleeper::idle()
{
    if (_pending == 0)
        co_return;
    if (!_idle)
        _idle = SharedResult<void>::create();
    const auto idle = _idle;
    co_await idle->wait();
}

} // namespace qb
