#pragma once

#include "features/library/state/query/library_search_filters.h"

namespace qb {

struct LibraryShare;

// Whether a share passes the search filters. Made once per list: the terms are lower-cased here, not
// for every share. Each filter that is set must hold; absent names never match.
class LibraryShareMatcher {
public:
    explicit LibraryShareMatcher(const LibrarySearchFilters& filters);

    bool operator()(const LibraryShare& share) const;

private:
    QString _plainText; // lower-cased; empty filters nothing
    QStringList _fromAuthors;
    QStringList _artists;
    QList<Vibe> _vibes;
    std::optional<LibraryListenFilter> _listenFilter;
};

} // namespace qb
