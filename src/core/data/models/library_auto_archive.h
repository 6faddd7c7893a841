#pragma once

#include "core/data/models/enum_names.h"

#include <QtGlobal>

namespace qb {

// Presets of automatic archiving; the profile stores the chosen one as its hour count.
enum class LibraryAutoArchive { manual, day, week, month };
template <> struct EnumNames<LibraryAutoArchive> {
    static constexpr std::array<std::string_view, 4> names{"manual", "day", "week", "month"};
};

namespace LibraryAutoArchiveX {
// The hold after which a reacted track leaves the library; none for manual archiving.
std::optional<qint64> hours(LibraryAutoArchive preset);
// No count gives manual; otherwise the first preset with exactly that count, or none.
std::optional<LibraryAutoArchive> resolve(std::optional<qint64> hours);
} // namespace LibraryAutoArchiveX

} // namespace qb
