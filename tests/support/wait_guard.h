#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace qb {

// A wait's guard against a hang, measured on what this process does rather than on the wall clock: a busy
// machine lends the process less of each second, not more work to do. It runs out once the process has
// spent `work` of processor time since the guard began (a wait that never ends while something keeps
// running: an endless animation, a loop), or once `quiet` has passed with nothing delivered to the
// objects of this thread (a wait for something that never comes). `ranOut` is called then, once.
class WaitGuard final : public QObject {
public:
    static constexpr std::chrono::milliseconds defaultWork{60'000};
    static constexpr std::chrono::milliseconds defaultQuiet{10'000};

    explicit WaitGuard(std::chrono::milliseconds work = defaultWork, std::chrono::milliseconds quiet = defaultQuiet,
                       std::function<void()> ranOut = {});
    ~WaitGuard() override;

    // Also looked at as the guard ticks; a loop that waits for events wakes at each tick.
    bool expired();
    // What is delivered to `ticker` (a wait's own timer) is no sign of life.
    void ignore(const QObject* ticker) { _ignored = ticker; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::chrono::nanoseconds _workEnd;
    std::chrono::milliseconds _quiet;
    std::function<void()> _ranOut;
    QTimer _tick;
    const QObject* _ignored = nullptr;
    std::chrono::steady_clock::time_point _lastDelivered;
    bool _expired = false;
};

} // namespace qb
