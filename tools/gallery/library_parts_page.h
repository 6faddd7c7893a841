#pragma once

#include <QString>

class QTextStream;

namespace qb {

// The library's small views in English light and Russian dark: the new-arrivals pill, the media actions
// sheet's content and the track picker over the lived world's shares.
int showLibraryParts(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
