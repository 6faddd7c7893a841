#pragma once

#include "core/data/models/enum_names.h"
#include "core/data/models/vibe.h"
#include "features/library/models/library_share.h"

#include <QList>
#include <QString>
#include <optional>

namespace qb {

// The values overlap, so a read takes at most one.
enum class LibraryStatusFilter { notPlayed, noReaction, reacted };
template <> struct EnumNames<LibraryStatusFilter> {
    static constexpr std::array<std::string_view, 3> names{"notPlayed", "noReaction", "reacted"};
};

// The filter of one library read; the default reads the live half, newest first.
struct LibraryQuery {
    bool archived = false; // which half
    std::optional<QString> q = {};
    QList<QString> from = {}; // sender ids, "me" for the owner's letters to self
    QList<QString> artist = {};
    QList<Vibe> vibes = {};
    std::optional<LibraryStatusFilter> status = {};
    bool descending = true;

    bool matches(const LibraryShare& share) const;

    bool operator==(const LibraryQuery&) const = default;
};

} // namespace qb
