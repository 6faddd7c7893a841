#pragma once

namespace qb {

// A cubic Bézier timing curve from (0, 0) to (1, 1) through the control points (x1, y1) and (x2, y2),
// solved for the curve parameter to full double precision rather than to a pixel tolerance.
class CubicBezierEasing {
public:
    constexpr CubicBezierEasing(double x1, double y1, double x2, double y2) : _x1(x1), _y1(y1), _x2(x2), _y2(y2) {}

    // The eased value at t in [0, 1]; 0 and 1 map to themselves.
    double transform(double t) const;

    static const CubicBezierEasing easeOut;

private:
    double _x1, _y1, _x2, _y2;
};

inline constexpr CubicBezierEasing CubicBezierEasing::easeOut{0.0, 0.0, 0.58, 1.0};

} // namespace qb
