#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"

#include <QAnimationDriver>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qb {

// A clock, a sleeper and an animation driver that move only when a test says so. While it lives it is
// the process's Clock and Sleeper and drives every QAbstractAnimation; one made while another lives
// takes those over until it goes.
class FakeTime final : public Clock, public Sleeper {
public:
    explicit FakeTime(Timestamp start = Timestamp::fromMicros(1'767'268'800'000'000)); // 2026-01-01T12:00:00Z
    ~FakeTime() override;

    Timestamp now() const override;
    qint64 elapsed() const override { return _elapsedMicros; }
    QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop = {}) override;

    // Moves time forward in 16 ms animation frames, resuming due sleepers in time order and
    // processing posted events after each step.
    void advance(std::chrono::milliseconds duration);
    // Resumes what is due now and processes events, without moving time.
    void flush() { advance(std::chrono::milliseconds(0)); }
    void setNow(Timestamp now);
    // Sleeps armed: neither due yet nor stopped.
    int pendingSleepers() const { return int(_sleepers.size()); }
    // Work on real threads (the store's worker, the image pool) that time waits for before each step:
    // what they were asked for answers at the instant it was asked, however busy the machine is.
    void keepPaceWith(std::function<bool()> busy) { _busy = std::move(busy); }

private:
    class Driver;
    struct Waiting {
        qint64 dueMicros;
        quint64 order;
        std::shared_ptr<SharedResult<void>> wake;
    };

    bool resumeDue();
    // Runs the loop while the work kept pace with is busy; whether there was any.
    bool awaitWorkers();
    void releaseDriver();
    static void processEvents();

    Timestamp _start;
    qint64 _elapsedMicros = 0;
    quint64 _order = 0;
    std::vector<Waiting> _sleepers;
    std::unique_ptr<Driver> _driver;
    Clock* _previousClock;
    Sleeper* _previousSleeper;
    FakeTime* _outer;
    std::function<bool()> _busy;
};

} // namespace qb
