#pragma once

#include "features/library/models/library_share.h"

#include <QList>

namespace qb {

// A received share with only what the search and the derived lists look at.
struct ShareRow {
    const char* id;
    std::optional<QString> name;
    std::optional<QString> artist;
    std::optional<QString> from;
    std::optional<Vibe> vibe = {};
    bool listened = false;
    std::optional<Reaction> reaction = {};
    int minutesAgo = 0;
    bool archived = false;
};

LibraryShare shareOf(const ShareRow& row);
QList<LibraryShare> sharesOf(std::initializer_list<ShareRow> rows);

} // namespace qb
