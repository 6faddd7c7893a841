#pragma once

#include <algorithm>

namespace qb {

// The easing curve several animations share: x clamped to [0, 1], then t²(3 − 2t).
constexpr double smoothStep(double x)
{
    const double t = std::clamp(x, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace qb
