#pragma once

#include <QCoroTask>
#include <chrono>
#include <functional>
#include <stop_token>

namespace qb {

// The write of a layout preference 300 ms after the last change. Scheduling again restarts the wait;
// cancel() and the owner's end drop a pending write, and nothing else does: a layout that is still there
// when the wait ends writes, whatever it shows by then. Held by its owner, it runs the write only while
// the owner lives.
class DelayedPreferenceWrite {
public:
    static constexpr std::chrono::milliseconds delay{300};

    DelayedPreferenceWrite() = default;
    DelayedPreferenceWrite(const DelayedPreferenceWrite&) = delete;
    DelayedPreferenceWrite& operator=(const DelayedPreferenceWrite&) = delete;
    ~DelayedPreferenceWrite() { cancel(); }

    void schedule(std::function<void()> write);
    void cancel();

    // Hands a preferences write or removal on without waiting for it.
    static void store(QCoro::Task<> write);

private:
    std::stop_source _stop{std::nostopstate};
};

} // namespace qb
