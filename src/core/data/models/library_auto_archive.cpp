/*
 * Maps archive presets to hour counts and back; resolve searches by calling hours, so the counts
 * live in one switch.
 */
#include "core/data/models/library_auto_archive.h"

namespace qb {

std::optional<qint64> LibraryAutoArchiveX::hours(LibraryAutoArchive preset)
{
    switch (preset) {
    case LibraryAutoArchive::manual:
        return std::nullopt;
    case LibraryAutoArchive::day:
        return 24;
    case LibraryAutoArchive::week:
        return 168;
    case LibraryAutoArchive::month:
        return 720;
    }
    return std::nullopt;
}

std::optional<LibraryAutoArchive> LibraryAutoArchiveX::resolve(std::optional<qint64> count)
{
    if (!count)
        return LibraryAutoArchive::manual;
    for (std::size_t i = 0; i < enumCount<LibraryAutoArchive>(); ++i) {
        const auto preset = LibraryAutoArchive(i);
        // Manual's empty value never equals a present count: 168 passes manual and day and returns
        // week, while 100 matches nothing.
        if (hours(preset) == count)
            return preset;
    }
    return std::nullopt;
}

} // namespace qb
