#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"

#include "core/utils/async/shared_result.h"

#include <QTimer>
#include <chrono>
#include <memory>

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
    QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop) override
    {
        const auto done = SharedResult<void>::create();
        QTimer timer;
        timer.setSingleShot(true);
        // Queued, so the timer is not destroyed inside its own signal when this frame ends.
        QObject::connect(
            &timer, &QTimer::timeout, &timer, [done] { done->resolve(); }, Qt::QueuedConnection);
        timer.start(duration);
        const std::stop_callback cancel(stop, [&timer, done] {
            timer.stop();
            done->resolve();
        });
        co_await *done;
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
