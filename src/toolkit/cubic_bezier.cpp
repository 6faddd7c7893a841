#include "toolkit/cubic_bezier.h"

#include <cmath>

namespace qb {

namespace {

// One coordinate of the curve at parameter s, the end points being 0 and 1.
double bezier(double c1, double c2, double s)
{
    const double u = 1 - s;
    return 3 * u * u * s * c1 + 3 * u * s * s * c2 + s * s * s;
}

double bezierSlope(double c1, double c2, double s)
{
    const double u = 1 - s;
    return 3 * u * u * c1 + 6 * u * s * (c2 - c1) + 3 * s * s * (1 - c2);
}

} // namespace

double CubicBezier::transform(double t) const
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0 : 1.0;
    // x(s) rises monotonically on [0, 1] for control x in [0, 1]: Newton converges fast from s = t, and
    // bisection keeps the bracket where the slope flattens.
    double low = 0, high = 1, s = t;
    for (int i = 0; i < 100; ++i) {
        const double error = bezier(_x1, _x2, s) - t;
        if (std::abs(error) < 1e-15)
            break;
        if (error > 0)
            high = s;
        else
            low = s;
        const double slope = bezierSlope(_x1, _x2, s);
        const double newton = slope > 1e-12 ? s - error / slope : -1;
        s = newton > low && newton < high ? newton : (low + high) / 2;
        if (high - low < 1e-16)
            break;
    }
    return bezier(_y1, _y2, s);
}

} // namespace qb
