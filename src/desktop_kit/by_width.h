#pragma once

#include "toolkit/recently_made.h"

#include <cstddef>

namespace qb {

// What a text widget laid out at a width, kept for the last `Kept` widths asked: every measure and paint
// asks for it, and it is made again only at a new width or once forgotten (new text, style or palette).
// Layouts ask a text in a row beside others at more than one width (its share of the row, the row's
// minimum, the column's): three are kept by default so a measure does not undo the one before it.
template <class T, std::size_t Kept = 3> using ByWidth = RecentlyMade<double, T, Kept>;

} // namespace qb
