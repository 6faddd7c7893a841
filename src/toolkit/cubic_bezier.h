#pragma once

namespace qb {

// The easing curve through (0, 0), (x1, y1), (x2, y2), (1, 1): for a time fraction t it finds the curve
// parameter whose x is t (to 1e-9) and returns that point's y.
class CubicBezier {
public:
    CubicBezier(double x1, double y1, double x2, double y2);

    double transform(double t) const;

    bool operator==(const CubicBezier&) const = default;

private:
    static double evaluate(double a, double b, double s);
    double slopeX(double s) const;

    double _x1, _y1, _x2, _y2;
};

} // namespace qb
