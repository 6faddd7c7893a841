#pragma once

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <optional>
#include <stdexcept>

namespace qb {

// The last thing a watch yields: the back end's answer, after the stored one when there is one. A watch
// that ends with an error raises it.
template <class T> QCoro::Task<T> lastWatched(QCoro::AsyncGenerator<T> events)
{
    std::optional<T> last;
    // A plain loop: g++ 12 cannot type QCORO_FOREACH inside a template.
    auto it = co_await events.begin();
    while (it != events.end()) {
        last = *it;
        co_await ++it;
    }
    if (!last)
        throw std::logic_error("the watch yielded nothing");
    co_return *last;
}

} // namespace qb
