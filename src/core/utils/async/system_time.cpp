#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"

#include <QCoroTimer>
#include <chrono>

namespace qb {

namespace {

class SystemClock final : public Clock {
public:
    Timestamp now() const override
    {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return Timestamp::fromMicros(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
    }

    qint64 elapsed() const override
    {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    }
};

class SystemSleeper final : public Sleeper {
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override
    {
        co_await QCoro::sleepFor(duration);
    }
};

} // namespace

Clock& Clock::fallback()
{
    static SystemClock clock;
    return clock;
}

Sleeper& Sleeper::fallback()
{
    static SystemSleeper sleeper;
    return sleeper;
}

} // namespace qb
