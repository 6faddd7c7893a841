#pragma once

#include "core/data/models/patch.h"
#include "core/data/models/vibe.h"
#include "features/library/state/query/library_listen_filter.h"
#include "features/library/state/query/library_sort_direction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qb {

// What the library search keeps, and the order of the live list. The default keeps everything, newest
// first.
struct LibrarySearchFilters {
    std::optional<QString> plainText = {};
    QStringList fromAuthors = {}; // sender terms, any of them
    QStringList artists = {};     // artist terms, any of them
    QList<Vibe> vibes = {};
    std::optional<LibraryListenFilter> listenFilter = {};
    LibrarySortDirection sortDirection = LibrarySortDirection::desc;

    struct Changes {
        Patch<std::optional<QString>> plainText = {};
        std::optional<QStringList> fromAuthors = {};
        std::optional<QStringList> artists = {};
        std::optional<QList<Vibe>> vibes = {};
        Patch<std::optional<LibraryListenFilter>> listenFilter = {};
        std::optional<LibrarySortDirection> sortDirection = {};
    };
    LibrarySearchFilters copyWith(const Changes& changes) const;

    // Whether anything is filtered out; the sort direction does not count.
    bool hasActiveFilters() const;

    bool operator==(const LibrarySearchFilters&) const = default;
};

size_t qHash(const LibrarySearchFilters& filters, size_t seed = 0) noexcept;

} // namespace qb
