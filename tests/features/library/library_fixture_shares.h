#pragma once

#include "features/library/models/library_share.h"

#include <QList>

namespace qb {

// A received share with only what the search and the derived lists look at.
struct ShareSpec {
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

LibraryShare shareOf(const ShareSpec& spec);
QList<LibraryShare> sharesOf(std::initializer_list<ShareSpec> specs);

} // namespace qb
