#pragma once

#include <QString>

class QTextStream;

namespace qb {

// The settings building blocks in English light and Russian dark: the identity tile and doors with
// their values (one selected, one whose value stacks under its title), choices, a question, the
// destructive row at rest, asking, and held to confirm while busy.
int showProfileParts(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
