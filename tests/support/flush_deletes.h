#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace qb {

// Deletes what deleteLater() queued, as the event loop would on its next turn.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace qb
