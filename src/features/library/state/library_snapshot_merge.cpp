#include "features/library/state/library_snapshot_merge.h"

#include <QSet>

namespace qb {

namespace {

// Shares by id in insertion order: a QList with a QHash index, so a merge stays linear.
class OrderedShares {
public:
    explicit OrderedShares(qsizetype capacity)
    {
        _shares.reserve(capacity);
        _index.reserve(capacity);
    }

    // A known id is replaced in place; a new one is appended.
    void put(const LibraryShare& share)
    {
        const auto known = _index.constFind(share.id);
        if (known != _index.cend()) {
            _shares[*known] = share;
            return;
        }
        _index.insert(share.id, _shares.size());
        _shares.append(share);
    }

    QList<LibraryShare> take() { return std::move(_shares); }

private:
    QList<LibraryShare> _shares;
    QHash<QString, qsizetype> _index;
};

} // namespace

LibrarySnapshotMerge LibrarySnapshotMerge::of(const QList<LibraryShare>& entries,
                                              const QHash<QString, LibraryDeparture>& departing, bool archived,
                                              const QList<LibraryShare>& snapshot)
{
    LibrarySnapshotMerge merge{.entries = {}, .departing = departing, .vanished = {}, .returned = {}};
    OrderedShares shares(entries.size() + snapshot.size());
    for (const LibraryShare& entry : entries) {
        if (entry.archived != archived)
            shares.put(entry);
    }
    QSet<QString> snapshotIds;
    snapshotIds.reserve(snapshot.size());
    for (const LibraryShare& share : snapshot)
        snapshotIds.insert(share.id);
    for (const LibraryShare& entry : entries) {
        if (entry.archived != archived || snapshotIds.contains(entry.id))
            continue;
        // Missing again while it departs: it leaves at once, and its departure runs out on its own.
        if (merge.departing.contains(entry.id))
            continue;
        shares.put(entry);
        merge.departing.insert(entry.id, LibraryDeparture::vanished);
        merge.vanished.append(entry.id);
    }
    if (!merge.departing.isEmpty()) {
        for (const LibraryShare& share : snapshot) {
            if (merge.departing.remove(share.id))
                merge.returned.append(share.id);
        }
    }
    for (const LibraryShare& share : snapshot)
        shares.put(share);
    merge.entries = shares.take();
    return merge;
}

} // namespace qb
