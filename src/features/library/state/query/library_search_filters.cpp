#include "features/library/state/query/library_search_filters.h"

#include "core/data/models/hashing.h"

namespace qb {

LibrarySearchFilters LibrarySearchFilters::copyWith(const Changes& c) const
{
    return {
        .plainText = c.plainText.or_(plainText),
        .fromAuthors = keepOr(c.fromAuthors, fromAuthors),
        .artists = keepOr(c.artists, artists),
        .vibes = keepOr(c.vibes, vibes),
        .listenFilter = c.listenFilter.or_(listenFilter),
        .sortDirection = keepOr(c.sortDirection, sortDirection),
    };
}

bool LibrarySearchFilters::hasActiveFilters() const
{
    return (plainText && !plainText->isEmpty()) || !fromAuthors.isEmpty() || !artists.isEmpty() || !vibes.isEmpty() ||
           listenFilter.has_value();
}

size_t qHash(const LibrarySearchFilters& f, size_t seed) noexcept
{
    return qHashMulti(seed, optHash(f.plainText), f.fromAuthors, f.artists, qHashRange(f.vibes.begin(), f.vibes.end()),
                      optHash(f.listenFilter), f.sortDirection);
}

} // namespace qb
