#pragma once

#include <QString>

class QTextStream;

namespace qb {

// The top of the vibe lab with a vibe chosen, in English light and Russian dark.
int showVibeLab(QTextStream& out, const QString& screenshot, int okCode);
// The states lab on its mail scene beside its feedback tab, in English light and Russian dark.
int showStatesLab(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
