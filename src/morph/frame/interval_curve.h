#pragma once

#include "toolkit/cubic_bezier.h"

#include <optional>

namespace qb {

// A curve that runs only between `begin` and `end` of the unit interval: flat before and after,
// 0 at 0 and 1 at 1.
struct IntervalCurve {
    double begin = 0;
    double end = 1;
    std::optional<CubicBezier> curve; // none: linear

    double transform(double t) const;
};

} // namespace qb
