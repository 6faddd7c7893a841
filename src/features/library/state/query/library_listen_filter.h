#pragma once

#include <QStringView>
#include <optional>

namespace qb {

// Which shares a status term keeps: fresh (not listened, no reaction), opened (listened, no reaction),
// reacted (any reaction).
enum class LibraryListenFilter { fresh, opened, reacted };

namespace LibraryListenFilterX {
// The status a search word names, in any case ("new" and "fresh", "listened" and "opened", "reacted"),
// or none.
std::optional<LibraryListenFilter> fromName(QStringView word);
} // namespace LibraryListenFilterX

} // namespace qb
