#include "support/fake_time.h"

#include "support/wait_guard.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <utility>

namespace qb {

class FakeTime::Driver final : public QAnimationDriver {
public:
    // Qt's animation timer adds this to the instant the driver started, so it counts from that start.
    qint64 elapsed() const override { return _ms - _startMs; }
    // Like a real driver, it advances animations only while Qt's animation timer runs it: advancing an
    // idle driver would start it with no animation to run.
    void step(qint64 ms)
    {
        _ms = ms;
        if (isRunning())
            advance();
    }

protected:
    void start() override
    {
        _startMs = _ms;
        QAnimationDriver::start();
    }

private:
    qint64 _ms = 0;
    qint64 _startMs = 0;
};

namespace {
// Qt runs one animation driver: the innermost fake time's.
FakeTime* innermost = nullptr;
} // namespace

FakeTime::FakeTime(Timestamp start)
    : _start(start), _driver(std::make_unique<Driver>()), _previousClock(Clock::installed()),
      _previousSleeper(Sleeper::installed()), _outer(std::exchange(innermost, this))
{
    Clock::install(this);
    Sleeper::install(this);
    if (_outer)
        _outer->releaseDriver();
    _driver->install();
}

FakeTime::~FakeTime()
{
    releaseDriver();
    innermost = _outer;
    if (_outer)
        _outer->_driver->install();
    Clock::install(_previousClock);
    Sleeper::install(_previousSleeper);
}

void FakeTime::releaseDriver()
{
    // Let Qt's animation timer go idle on this driver first; uninstalling a running driver would restart
    // it on the wall clock, and the next test's animations would start from real time.
    processEvents();
    _driver->uninstall();
}

Timestamp FakeTime::now() const
{
    return _start.plusMicros(_elapsedMicros);
}

void FakeTime::setNow(Timestamp now)
{
    _start = now.plusMicros(-_elapsedMicros);
}

QCoro::Task<> FakeTime::sleep(std::chrono::milliseconds duration, std::stop_token stop)
{
    const auto wake = SharedResult<void>::create();
    _sleepers.push_back({_elapsedMicros + qint64(duration.count()) * 1000, _order++, wake});
    const std::stop_callback cancel(stop, [this, wake] {
        std::erase_if(_sleepers, [&wake](const Waiting& w) { return w.wake == wake; });
        wake->resolve();
    });
    co_await *wake;
}

bool FakeTime::resumeDue()
{
    auto next = _sleepers.end();
    for (auto it = _sleepers.begin(); it != _sleepers.end(); ++it) {
        if (it->dueMicros > _elapsedMicros)
            continue;
        if (next == _sleepers.end() || std::tie(it->dueMicros, it->order) < std::tie(next->dueMicros, next->order))
            next = it;
    }
    if (next == _sleepers.end())
        return false;
    auto wake = next->wake;
    _sleepers.erase(next);
    wake->resolve();
    return true;
}

bool FakeTime::awaitWorkers()
{
    if (!_busy || !_busy())
        return false;
    // A worker's answer is posted before it counts as done; the tick wakes the loop for one that posts
    // nothing, and the guard keeps a stuck worker from hanging the test.
    QTimer tick;
    tick.start(1);
    WaitGuard guard;
    guard.ignore(&tick);
    while (_busy() && !guard.expired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

void FakeTime::processEvents()
{
    // Events posted while others are delivered wait for the next round, so run rounds until one
    // delivers nothing: chains such as an animation's two queued start steps settle before time moves.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 64; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

void FakeTime::advance(std::chrono::milliseconds duration)
{
    constexpr qint64 frameMicros = 16'000;
    const qint64 target = _elapsedMicros + qint64(duration.count()) * 1000;
    for (;;) {
        do {
            while (resumeDue())
                processEvents();
            processEvents();
            while (resumeDue())
                processEvents();
        } while (awaitWorkers());
        if (_elapsedMicros >= target)
            break;
        qint64 step = std::min(target, (_elapsedMicros / frameMicros + 1) * frameMicros);
        for (const auto& s : _sleepers)
            step = std::min(step, std::max(s.dueMicros, _elapsedMicros));
        _elapsedMicros = std::max(step, _elapsedMicros + 1);
        _driver->step(_elapsedMicros / 1000);
    }
}

} // namespace qb
