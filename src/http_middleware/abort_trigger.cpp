#include "http_middleware/abort_trigger.h"

namespace qb {

void AbortTrigger::fire()
{
    if (_fired)
        return;
    _fired = true;
    // Listeners may add listeners or drop the last owner of what they abort; run a private copy.
    const auto listeners = std::move(_listeners);
    _listeners.clear();
    for (const auto& listener : listeners)
        listener();
}

void AbortTrigger::onFire(std::function<void()> listener)
{
    if (_fired)
        listener();
    else
        _listeners.push_back(std::move(listener));
}

} // namespace qb
