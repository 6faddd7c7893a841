#pragma once

#include "core/data/models/timestamp.h"

#include <QString>

namespace qb {

// Whether the app may open `path` as one of its own files: a regular file (or a link to one), or nothing
// yet. Anything else there is damage: opening a FIFO blocks until another process opens its other end,
// and a folder, a device or a link to nowhere cannot hold the file. Looks without opening.
bool isOwnFileOrAbsent(const QString& path);

// Where damage found at `path` is kept for a look: "<path>.broken-<unix seconds of now>".
QString brokenName(const QString& path, Timestamp now);
// Moves the entry at `path` itself to `to`, whatever it is: a link to nowhere, which QFile takes for
// missing, too. False when it cannot be moved.
bool moveEntry(const QString& path, const QString& to);

} // namespace qb
