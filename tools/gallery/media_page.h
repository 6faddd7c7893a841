#pragma once

#include <QString>

class QTextStream;

namespace qb {

// Media and people: music cards (a ready track hovered with its glow, a pending track by you with a
// removed note, a failed album), rows, the three art sizes, avatars, platform badges and tiles, a note
// quote, a header action, and the "Open in" sheet's content with its notice; light and dark. Images
// are the mock environment's, answered inside the process.
int showMedia(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
