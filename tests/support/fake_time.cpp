#include "support/fake_time.h"

#include <QCoreApplication>
#include <QEvent>

namespace qb {

class FakeTime::Driver final : public QAnimationDriver {
public:
    qint64 elapsed() const override { return _ms; }
    void step(qint64 ms)
    {
        _ms = ms;
        advance();
    }

private:
    qint64 _ms = 0;
};

FakeTime::FakeTime(Timestamp start)
    : _start(start), _driver(std::make_unique<Driver>()), _previousClock(Clock::installed()),
      _previousSleeper(Sleeper::installed())
{
    Clock::install(this);
    Sleeper::install(this);
    _driver->install();
}

FakeTime::~FakeTime()
{
    _driver->uninstall();
    Clock::install(_previousClock);
    Sleeper::install(_previousSleeper);
}

Timestamp FakeTime::now() const
{
    return _start.plusMicros(_elapsedMicros);
}

void FakeTime::setNow(Timestamp now)
{
    _start = now.plusMicros(-_elapsedMicros);
}

QCoro::Task<> FakeTime::sleep(std::chrono::milliseconds duration)
{
    auto wake = SharedResult<void>::create();
    _sleepers.push_back({_elapsedMicros + qint64(duration.count()) * 1000, _order++, wake});
    co_await wake->wait();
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

void FakeTime::processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void FakeTime::advance(std::chrono::milliseconds duration)
{
    constexpr qint64 frameMicros = 16'000;
    const qint64 target = _elapsedMicros + qint64(duration.count()) * 1000;
    for (;;) {
        while (resumeDue())
            processEvents();
        processEvents();
        while (resumeDue())
            processEvents();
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
