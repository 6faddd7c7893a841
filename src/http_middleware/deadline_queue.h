#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/errors/describe.h"
#include "http_middleware/timeout_error.h"
#include "json/app_exception.h"

#include <QCoroTask>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <stop_token>

namespace qb {

// Bounds waits by one fixed limit. Deadlines of one length expire in the order they were set, so one
// sleep at a time serves them all, armed for the front entry only: when the front wait ends in time the
// sleep is stopped and armed again for the next entry, and an empty queue leaves no timer behind.
class DeadlineQueue : public std::enable_shared_from_this<DeadlineQueue> {
public:
    static std::shared_ptr<DeadlineQueue> create(Clock& clock, Sleeper& sleeper, std::chrono::milliseconds limit);

    std::chrono::milliseconds limit() const { return _limit; }

    // Waits for `task` at most the limit. When the limit passes first, `onExpiry` runs (it stops the
    // work, e.g. aborts the reply), then the wait fails with `error`; the task's late result is dropped.
    template <class T>
    [[nodiscard]] QCoro::Task<T> within(QCoro::Task<T> task, std::function<void()> onExpiry, TimeoutError error);

private:
    struct Entry {
        qint64 dueMicros;
        std::function<void()> onExpiry; // empty once the wait has ended
    };
    template <class T> struct Race {
        std::shared_ptr<SharedResult<T>> outcome = SharedResult<T>::create();
        bool expired = false;
    };

    DeadlineQueue(Clock& clock, Sleeper& sleeper, std::chrono::milliseconds limit);
    std::shared_ptr<Entry> _add(std::function<void()> onExpiry);
    // The wait of `entry` ended in time.
    void _release(const std::shared_ptr<Entry>& entry);
    [[nodiscard]] static QCoro::Task<> _serve(std::shared_ptr<DeadlineQueue> self);
    template <class T>
    [[nodiscard]] static QCoro::Task<> _settle(QCoro::Task<T> task, std::shared_ptr<Race<T>> race,
                                               std::shared_ptr<Entry> entry, std::shared_ptr<DeadlineQueue> queue);

    Clock& _clock;
    Sleeper& _sleeper;
    std::chrono::milliseconds _limit;
    std::deque<std::shared_ptr<Entry>> _entries;
    bool _serving = false;
    // Stops the sleep armed for the front entry.
    std::stop_source _rearm;
};

template <class T>
QCoro::Task<T> DeadlineQueue::within(QCoro::Task<T> task, std::function<void()> onExpiry, TimeoutError error)
{
    const auto race = std::make_shared<Race<T>>();
    auto entry = _add([race, onExpiry = std::move(onExpiry), error = std::move(error)] {
        race->expired = true;
        onExpiry();
        race->outcome->fail(std::make_exception_ptr(error));
    });
    spawnDetached(_settle(std::move(task), race, std::move(entry), shared_from_this()),
                  QStringLiteral("DeadlineQueue"));
    return race->outcome->wait();
}

template <class T>
QCoro::Task<> DeadlineQueue::_settle(QCoro::Task<T> task, std::shared_ptr<Race<T>> race, std::shared_ptr<Entry> entry,
                                     std::shared_ptr<DeadlineQueue> queue)
{
    std::optional<T> value;
    std::exception_ptr error;
    try {
        T result = co_await std::move(task);
        value.emplace(std::move(result));
    } catch (...) {
        error = std::current_exception();
    }
    queue->_release(entry);
    if (race->expired) {
        // Too late: the waiter has its time-out. Only a programming fault is worth reporting, and
        // nothing waits on it any more, so not as fatal.
        if (error && !errorAs<AppException>(error))
            CrashReporter::report(error, QStringLiteral("DeadlineQueue late result"), false);
        co_return;
    }
    if (value)
        race->outcome->resolve(std::move(*value));
    else
        race->outcome->fail(error);
}

} // namespace qb
