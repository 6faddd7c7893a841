#include "support/http/watch_collector.h"

namespace qb {

QCoro::Task<CollectedWatch> collectWatch(QCoro::AsyncGenerator<WatchEvent> events)
{
    CollectedWatch out;
    try {
        QCORO_FOREACH(const WatchEvent& event, events)
        {
            out.events.append(event);
        }
    } catch (...) {
        out.error = std::current_exception();
    }
    co_return out;
}

} // namespace qb
