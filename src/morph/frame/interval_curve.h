#pragma once

#include "morph/frame/cubic_bezier_easing.h"

#include <optional>

namespace qb {

// A curve that runs only between `begin` and `end` of the unit interval: flat before and after,
// 0 at 0 and 1 at 1.
struct IntervalCurve {
    double begin = 0;
    double end = 1;
    std::optional<CubicBezierEasing> curve; // none: linear

    double transform(double t) const;
};

} // namespace qb
