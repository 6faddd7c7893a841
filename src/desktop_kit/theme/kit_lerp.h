#pragma once

namespace qb {

// Sizes and other plain numbers of kit styles blend linearly.
inline double lerpNumber(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace qb
