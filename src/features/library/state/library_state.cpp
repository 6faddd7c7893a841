#include "features/library/state/library_state.h"

#include "features/library/state/query/library_share_matcher.h"

#include <algorithm>
#include <vector>

namespace qb {

namespace {

using Picked = std::vector<const LibraryShare*>;

// Newest first; equal times keep the entries' order. Sorting pointers spares moving whole shares.
QList<LibraryShare> newestFirst(Picked picked, bool reversed = false)
{
    std::stable_sort(picked.begin(), picked.end(), [](const LibraryShare* a, const LibraryShare* b) {
        return a->receivedAt.micros > b->receivedAt.micros;
    });
    if (reversed)
        std::reverse(picked.begin(), picked.end());
    QList<LibraryShare> list;
    list.reserve(qsizetype(picked.size()));
    for (const LibraryShare* share : picked)
        list.append(*share);
    return list;
}

template <class Keep> QList<LibraryShare> derive(const QList<LibraryShare>& entries, Keep keep, bool reversed = false)
{
    Picked picked;
    for (const LibraryShare& share : entries) {
        if (keep(share))
            picked.push_back(&share);
    }
    return newestFirst(std::move(picked), reversed);
}

template <class T, class Make> const T& filled(std::optional<T>& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

} // namespace

LibraryState LibraryState::copyWith(const Changes& c) const
{
    return {
        .stateType = keepOr(c.stateType, stateType),
        .entries = keepOr(c.entries, entries),
        .arrivalIds = keepOr(c.arrivalIds, arrivalIds),
        .departing = keepOr(c.departing, departing),
        .view = keepOr(c.view, view),
        .filters = keepOr(c.filters, filters),
        .error = c.error.or_(error),
    };
}

bool LibraryState::belongsToArchive(const LibraryShare& share) const
{
    const auto departure = departing.constFind(share.id);
    const bool movingOut = departure != departing.cend() && *departure == LibraryDeparture::movedOut;
    return share.archived != movingOut;
}

const QList<LibraryShare>& LibraryState::arrivalEntries() const
{
    return filled(lists->arrivals, [this] {
        if (arrivalIds.isEmpty())
            return QList<LibraryShare>();
        return derive(entries,
                      [this](const LibraryShare& s) { return arrivalIds.contains(s.id) && !belongsToArchive(s); });
    });
}

const QList<LibraryShare>& LibraryState::libraryEntries() const
{
    return filled(lists->library, [this] {
        const LibraryShareMatcher matches(filters);
        return derive(
            entries,
            [&](const LibraryShare& s) {
                return !belongsToArchive(s) && (arrivalIds.isEmpty() || !arrivalIds.contains(s.id)) && matches(s);
            },
            filters.sortDirection == LibrarySortDirection::asc);
    });
}

const QList<LibraryShare>& LibraryState::archiveEntries() const
{
    return filled(lists->archive, [this] {
        const LibraryShareMatcher matches(filters);
        return derive(entries, [&](const LibraryShare& s) { return belongsToArchive(s) && matches(s); });
    });
}

qsizetype LibraryState::freshCount() const
{
    return filled(lists->freshCount, [this] {
        return qsizetype(std::count_if(entries.cbegin(), entries.cend(), [](const LibraryShare& s) {
            return !s.archived && !s.listened && !s.reaction;
        }));
    });
}

bool LibraryState::operator==(const LibraryState& other) const
{
    return stateType == other.stateType && entries == other.entries && arrivalIds == other.arrivalIds &&
           departing == other.departing && view == other.view && filters == other.filters && error == other.error;
}

} // namespace qb
