#pragma once

#include <cmath>

namespace qb {

// The cubic curves the state views fade and draw with.
inline double easeOutCubic(double x)
{
    return 1 - std::pow(1 - x, 3);
}

inline double easeInCubic(double x)
{
    return x * x * x;
}

} // namespace qb
