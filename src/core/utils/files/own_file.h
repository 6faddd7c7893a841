#pragma once

#include "core/data/models/timestamp.h"

#include <QString>

namespace qb {

// Whether the app may open `path` as one of its own files: a regular file (or a link to one), or nothing
// yet. Anything else there is damage: opening a FIFO blocks until another process opens its other end,
// and a folder, a device or a link to nowhere cannot hold the file. Looks without opening.
bool isOwnFileOrAbsent(const QString& path);
// Whether `path` may be a companion made beside one of those files (a journal, a lock file): a regular
// file itself, or nothing yet. Its maker makes it in place and removes it by name; a link there, even to
// a file, was never made by it, and SQLite refuses to open a journal through one.
bool isOwnCompanionOrAbsent(const QString& path);

// Where damage found at `path` is kept for a look: "<path>.broken-<unix seconds of now>".
QString brokenName(const QString& path, Timestamp now);
// Moves the entry at `path` itself to `to`, whatever it is: a link to nowhere, which QFile takes for
// missing, too. False when it cannot be moved.
bool moveEntry(const QString& path, const QString& to);

} // namespace qb
