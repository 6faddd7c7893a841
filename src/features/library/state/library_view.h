#pragma once

namespace qb {

// Which list the library screen shows.
enum class LibraryView { library, archive };

} // namespace qb
