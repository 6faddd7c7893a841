#pragma once

#include "features/library/models/library_share.h"
#include "features/library/state/library_departure.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace qb {

// One complete list of a half (live or archive) merged into the entries. The other half's entries stay
// in order; an entry of this half missing from the snapshot stays as `vanished` (or leaves at once when
// it is already departing); a departing share that is back stops departing; the snapshot's shares then
// replace theirs in place or join at the end.
struct LibrarySnapshotMerge {
    QList<LibraryShare> entries;
    QHash<QString, LibraryDeparture> departing;
    QStringList vanished; // newly departing: their timers start
    QStringList returned; // departing no more: their timers stop

    static LibrarySnapshotMerge of(const QList<LibraryShare>& entries,
                                   const QHash<QString, LibraryDeparture>& departing, bool archived,
                                   const QList<LibraryShare>& snapshot);
};

} // namespace qb
