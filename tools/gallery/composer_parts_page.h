#pragma once

#include <QString>

class QTextStream;

namespace qb {

// The composer's parts in English light and Russian dark: the idle shelf with the quiet world's recent
// plays and the library door, a search with library and catalogue rows, "Nothing found", and the media
// card ready, pending, failed and failed while locked.
int showComposerParts(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
