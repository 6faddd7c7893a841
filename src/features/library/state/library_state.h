#pragma once

#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"
#include "features/library/models/library_share.h"
#include "features/library/state/library_departure.h"
#include "features/library/state/library_view.h"
#include "features/library/state/query/library_search_filters.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <exception>
#include <memory>

namespace qb {

// The lazily derived values of one LibraryState value.
struct LibraryStateLists {
    std::optional<QList<LibraryShare>> arrivals;
    std::optional<QList<LibraryShare>> library;
    std::optional<QList<LibraryShare>> archive;
    std::optional<qsizetype> freshCount;
};

// The user's library: both halves (live and archive) merged in `entries`, the shares that arrived while
// the user watched the top of the live list, those in their short departure, and the search. The lists
// the screen shows are derived once per state value, on first read.
struct LibraryState {
    StateType stateType = StateType::idle;
    QList<LibraryShare> entries = {}; // order carries no meaning for display
    QSet<QString> arrivalIds = {};
    QHash<QString, LibraryDeparture> departing = {};
    LibraryView view = LibraryView::library;
    LibrarySearchFilters filters = {};
    std::exception_ptr error = {};
    // The derived lists, filled on first read. Copies share them, so a state is never changed after it is
    // made: copyWith makes a new one. Equality ignores them.
    std::shared_ptr<LibraryStateLists> lists = std::make_shared<LibraryStateLists>();

    struct Changes {
        std::optional<StateType> stateType = {};
        std::optional<QList<LibraryShare>> entries = {};
        std::optional<QSet<QString>> arrivalIds = {};
        std::optional<QHash<QString, LibraryDeparture>> departing = {};
        std::optional<LibraryView> view = {};
        std::optional<LibrarySearchFilters> filters = {};
        Patch<std::exception_ptr> error = {};
    };
    LibraryState copyWith(const Changes& changes) const;

    bool hasData() const { return !entries.isEmpty(); }
    bool isSearching() const { return filters.hasActiveFilters(); }
    bool isDeparting(const QString& id) const { return departing.contains(id); }
    // Archived shares belong to the archive, the others to the live list; a share moving out still shows
    // where it was until its departure ends.
    bool belongsToArchive(const LibraryShare& share) const;

    // The arrivals in the live list, newest first, unfiltered.
    const QList<LibraryShare>& arrivalEntries() const;
    // The rest of the live list, filtered, newest first (oldest first when sorting ascending).
    const QList<LibraryShare>& libraryEntries() const;
    // The archive, filtered, always newest first.
    const QList<LibraryShare>& archiveEntries() const;
    // Shares neither archived, listened nor reacted to, over all entries; the library's badge.
    qsizetype freshCount() const;

    bool operator==(const LibraryState& other) const;
};

} // namespace qb
