#pragma once

#include "features/library/state/query/library_search_filters.h"

#include <functional>

namespace qb {

// Turns one vibe term of a query into the vibes it stands for (possibly none).
using VibeResolver = std::function<QList<Vibe>(const QString& term)>;

// A search text read into its parts; vibe terms are still words, resolved when applied.
struct ParsedLibraryQuery {
    std::optional<QString> plainText = {};
    QStringList fromAuthors = {};
    QStringList artists = {};
    QStringList vibeTerms = {};
    std::optional<LibraryListenFilter> listenFilter = {};

    // The filters with every search part replaced by this query's (absent ones too); the vibes are the
    // terms' resolutions in term order, duplicates kept. The sort direction stays.
    LibrarySearchFilters applyTo(const LibrarySearchFilters& filters, const VibeResolver& resolveVibes) const;

    bool operator==(const ParsedLibraryQuery&) const = default;
};

} // namespace qb
