#include "main/launch/stop_signals.h"

#include "core/utils/logging/log.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

namespace qb {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end for the handler, the read end for the notifier.
int ends[2] = {-1, -1};

// What the handler writes: the signal and when it came on the monotonic clock.
struct Arrival {
    int number;
    qint64 atMicros;
};

// Read in the handler, where Clock cannot be: only the span since is passed on.
qint64 monotonicMicros()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// Set by deliver(): before that, the signal ends the process.
volatile std::sig_atomic_t delivered = 0;

void restoreDefaults()
{
    for (const int number : kStopSignals)
        std::signal(number, SIG_DFL);
}

extern "C" void onStopSignal(int number)
{
    if (!delivered) {
        // Start-up may be stuck where the loop never reads the socket: the signal ends the process as it
        // would have without a handler, once this handler returns.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    const int saved = errno;
    const Arrival arrival{number, monotonicMicros()};
    [[maybe_unused]] const ssize_t written = ::write(ends[1], &arrival, sizeof arrival);
    errno = saved;
}

} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        Log::warning(QStringLiteral("[StopSignals] No socket pair, stop signals end the process at once: ") +
                     QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    _notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &StopSignals::_read);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Handled once: a second signal ends the process even when the loop is too busy to read the first.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : kStopSignals)
        ::sigaction(number, &action, nullptr);
}

void StopSignals::deliver()
{
    delivered = 1;
}

StopSignals::~StopSignals()
{
    if (!_notifier)
        return;
    restoreDefaults();
    delete _notifier;
    ::close(ends[0]);
    ::close(ends[1]);
    ends[0] = ends[1] = -1;
    delivered = 0;
}

void StopSignals::_read()
{
    Arrival arrivals[4];
    const ssize_t count = ::read(ends[0], arrivals, sizeof arrivals);
    if (count < ssize_t(sizeof(Arrival)))
        return;
    // Handled once: another stop signal now ends the process.
    restoreDefaults();
    Q_EMIT received(arrivals[0].number, std::max(monotonicMicros() - arrivals[0].atMicros, qint64(0)));
}

} // namespace qb
