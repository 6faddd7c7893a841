#pragma once

class QWidget;

namespace qb {

// Sheets are overlay entries, outside the page tree that holds the track lens, yet the composer shows
// media through it. Publishes on `host` a lens over the same controller as the one above `from`, showing
// what that one shows; nothing when `from` has none above it.
void bridgeTrackLens(const QWidget* from, QWidget* host);

} // namespace qb
