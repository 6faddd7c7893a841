#include "support/wait_guard.h"

#include <QCoreApplication>
#include <ctime>

namespace qb {

namespace {

// Every thread of the process, sanitizers' included.
std::chrono::nanoseconds processorTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Often enough to end a quiet wait soon after its time, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kTick{250};

} // namespace

WaitGuard::WaitGuard(std::chrono::milliseconds work, std::chrono::milliseconds quiet, std::function<void()> ranOut)
    : _workEnd(processorTime() + work), _quiet(quiet), _ranOut(std::move(ranOut)),
      _lastDelivered(std::chrono::steady_clock::now())
{
    QCoreApplication::instance()->installEventFilter(this);
    _tick.setInterval(kTick);
    connect(&_tick, &QTimer::timeout, this, [this] { expired(); });
    _tick.start();
}

WaitGuard::~WaitGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WaitGuard::expired()
{
    if (_expired)
        return true;
    _expired = processorTime() >= _workEnd || std::chrono::steady_clock::now() - _lastDelivered >= _quiet;
    if (_expired) {
        _tick.stop();
        if (_ranOut)
            _ranOut();
    }
    return _expired;
}

bool WaitGuard::eventFilter(QObject* watched, QEvent* event)
{
    // The guard's own ticks are no sign of life.
    if (watched != &_tick && watched != _ignored)
        _lastDelivered = std::chrono::steady_clock::now();
    return QObject::eventFilter(watched, event);
}

} // namespace qb
