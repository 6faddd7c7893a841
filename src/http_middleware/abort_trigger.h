#pragma once

#include <functional>
#include <vector>

namespace qb {

// Lets one step of the chain cancel what an inner client has in flight for a request (the time-out
// aborts the reply it gave up on). Fires once; a listener added afterwards runs at once.
class AbortTrigger {
public:
    void fire();
    bool fired() const { return _fired; }
    void onFire(std::function<void()> listener);

private:
    bool _fired = false;
    std::vector<std::function<void()>> _listeners;
};

} // namespace qb
