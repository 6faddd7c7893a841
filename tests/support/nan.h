#pragma once

#include <limits>

namespace qb {

// A quiet NaN, for inputs that must not poison a computation.
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();

} // namespace qb
