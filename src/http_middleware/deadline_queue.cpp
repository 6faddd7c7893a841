#include "http_middleware/deadline_queue.h"

namespace qb {

DeadlineQueue::DeadlineQueue(Clock& clock, Sleeper& sleeper, std::chrono::milliseconds limit)
    : _clock(clock), _sleeper(sleeper), _limit(limit)
{
}

std::shared_ptr<DeadlineQueue> DeadlineQueue::create(Clock& clock, Sleeper& sleeper, std::chrono::milliseconds limit)
{
    return std::shared_ptr<DeadlineQueue>(new DeadlineQueue(clock, sleeper, limit));
}

std::shared_ptr<DeadlineQueue::Entry> DeadlineQueue::_add(std::function<void()> onExpiry)
{
    auto entry = std::make_shared<Entry>(Entry{_clock.elapsed() + qint64(_limit.count()) * 1000, std::move(onExpiry)});
    _entries.push_back(entry);
    if (!_serving) {
        _serving = true;
        spawnDetached(_serve(shared_from_this()), QStringLiteral("DeadlineQueue"));
    }
    return entry;
}

void DeadlineQueue::_release(const std::shared_ptr<Entry>& entry)
{
    entry->onExpiry = nullptr;
    if (_entries.empty() || _entries.front() != entry)
        return;
    // Waits that ended in time leave the front at once, so a steady flow keeps the queue short.
    while (!_entries.empty() && !_entries.front()->onExpiry)
        _entries.pop_front();
    // Last: the stopped sleep resumes the server inside this call. A copy, since it arms a new one.
    std::stop_source armed = _rearm;
    armed.request_stop();
}

QCoro::Task<> DeadlineQueue::_serve(std::shared_ptr<DeadlineQueue> self)
{
    while (!self->_entries.empty()) {
        const std::shared_ptr<Entry> front = self->_entries.front();
        if (!front->onExpiry) {
            self->_entries.pop_front();
            continue;
        }
        const qint64 remainingMicros = front->dueMicros - self->_clock.elapsed();
        if (remainingMicros > 0) {
            self->_rearm = std::stop_source();
            co_await self->_sleeper.sleep(std::chrono::milliseconds((remainingMicros + 999) / 1000),
                                          self->_rearm.get_token());
            continue;
        }
        self->_entries.pop_front();
        const auto onExpiry = std::exchange(front->onExpiry, nullptr);
        onExpiry();
    }
    self->_serving = false;
}

} // namespace qb
