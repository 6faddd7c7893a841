#include "toolkit/cubic_bezier.h"

#include <cmath>

namespace qb {

CubicBezier::CubicBezier(double x1, double y1, double x2, double y2) : _x1(x1), _y1(y1), _x2(x2), _y2(y2)
{
}

double CubicBezier::evaluate(double a, double b, double s)
{
    return 3 * a * (1 - s) * (1 - s) * s + 3 * b * (1 - s) * s * s + s * s * s;
}

double CubicBezier::slopeX(double s) const
{
    return 3 * _x1 * (1 - s) * (1 - s) + 6 * (_x2 - _x1) * (1 - s) * s + 3 * (1 - _x2) * s * s;
}

double CubicBezier::transform(double t) const
{
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    constexpr double precision = 1e-9;
    // Newton's method converges in a few steps where the slope is healthy; bisection finishes the rest.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        const double error = evaluate(_x1, _x2, s) - t;
        if (std::abs(error) < precision)
            return evaluate(_y1, _y2, s);
        const double slope = slopeX(s);
        if (std::abs(slope) < 1e-6)
            break;
        s -= error / slope;
        if (s < 0.0 || s > 1.0)
            break;
    }
    double low = 0.0;
    double high = 1.0;
    s = t;
    while (high - low > precision) {
        const double x = evaluate(_x1, _x2, s);
        if (std::abs(x - t) < precision)
            break;
        if (x < t)
            low = s;
        else
            high = s;
        s = (low + high) / 2;
    }
    return evaluate(_y1, _y2, s);
}

} // namespace qb
