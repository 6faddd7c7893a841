#pragma once

#include "http_middleware/watch_event.h"

#include <QCoroAsyncGenerator>
#include <QList>
#include <exception>

namespace qb {

// Every event of a watch, and the error that ended it, if any.
struct CollectedWatch {
    QList<WatchEvent> events;
    std::exception_ptr error;
};

QCoro::Task<CollectedWatch> collectWatch(QCoro::AsyncGenerator<WatchEvent> events);

} // namespace qb
