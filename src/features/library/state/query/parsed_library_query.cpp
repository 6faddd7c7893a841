#include "features/library/state/query/parsed_library_query.h"

namespace qb {

LibrarySearchFilters ParsedLibraryQuery::applyTo(const LibrarySearchFilters& filters,
                                                 const VibeResolver& resolveVibes) const
{
    QList<Vibe> vibes;
    for (const QString& term : vibeTerms)
        vibes.append(resolveVibes(term));
    return filters.copyWith({
        .plainText = plainText,
        .fromAuthors = fromAuthors,
        .artists = artists,
        .vibes = vibes,
        .listenFilter = listenFilter,
    });
}

} // namespace qb
