#pragma once

#include <QString>

namespace qb {

// Whether the app may open `path` as one of its own files: a regular file (or a link to one), or nothing
// yet. Anything else there is damage: opening a FIFO blocks until another process opens its other end,
// and a folder, a device or a link to nowhere cannot hold the file. Looks without opening.
bool isOwnFileOrAbsent(const QString& path);

} // namespace qb
