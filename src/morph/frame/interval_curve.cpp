/*
 * Rescales t to its place between begin and end, then eases that fraction if a curve is set.
 */
#include "morph/frame/interval_curve.h"

#include <algorithm>

namespace qb {

double IntervalCurve::transform(double t) const
{
    if (t == 0 || t == 1)
        return t;
    const double fraction = std::clamp((t - begin) / (end - begin), 0.0, 1.0);
    if (fraction == 0 || fraction == 1 || !curve)
        return fraction;
    return curve->transform(fraction);
}

} // namespace qb
