#pragma once

namespace qb {

// The order of the live list by arrival; the library starts newest first.
enum class LibrarySortDirection { asc, desc };

} // namespace qb
