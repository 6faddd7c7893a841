#pragma once

#include <QString>

namespace qb {

// A real number in value text forms: the shortest digits that read back the same, and at least one
// fraction digit ("1.0", "0.9", "-2.5").
QString numberText(double value);

} // namespace qb
