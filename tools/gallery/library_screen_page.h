#pragma once

#include <QString>

class QTextStream;

namespace qb {

// The library screen's views in English light and Russian dark: a live card with its reaction and message,
// an archived card with its footer, and the search's empty state.
int showLibraryScreen(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
