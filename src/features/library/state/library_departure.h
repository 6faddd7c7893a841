#pragma once

namespace qb {

// Why a share is leaving its list: a snapshot of its half no longer holds it (vanished), or the user
// archived or unarchived it (movedOut).
enum class LibraryDeparture { vanished, movedOut };

} // namespace qb
