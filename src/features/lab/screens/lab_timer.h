#pragma once

#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace qb {

// A preview's one-shot wait through the Sleeper: starting it again cancels the one before, and a wait
// that ends after its owner is gone, or after a cancel, does nothing.
class LabTimer {
public:
    static constexpr std::chrono::milliseconds previewWait{1600};

    explicit LabTimer(std::chrono::milliseconds wait = previewWait) : _wait(wait) {}
    ~LabTimer();
    LabTimer(const LabTimer&) = delete;
    LabTimer& operator=(const LabTimer&) = delete;

    // `onDone` runs once the wait is over, and only while `owner` still exists.
    void start(QObject* owner, std::function<void()> onDone);
    void cancel();
    bool running() const { return _state->running; }

private:
    // Outlives the timer for the waits still sleeping, which read it instead of the timer.
    // Shared with the waits still sleeping, which ask it (weakly) whether they are still the current one.
    struct State {
        quint64 generation = 0;
        bool running = false;
    };

    std::chrono::milliseconds _wait;
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::stop_source _stop;
};

} // namespace qb
