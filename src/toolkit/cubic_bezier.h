#pragma once

namespace qb {

// The easing curve through (0, 0), (x1, y1), (x2, y2), (1, 1): for a time fraction t it finds the curve
// parameter whose x is t to full double precision (not to a pixel tolerance) and returns that point's y.
class CubicBezier {
public:
    constexpr CubicBezier(double x1, double y1, double x2, double y2) : _x1(x1), _y1(y1), _x2(x2), _y2(y2) {}

    // 0 and 1 map to themselves; t outside them is held there.
    double transform(double t) const;

    // The CSS ease-out: (0, 0) and (0.58, 1).
    static const CubicBezier easeOut;

    bool operator==(const CubicBezier&) const = default;

private:
    double _x1, _y1, _x2, _y2;
};

inline constexpr CubicBezier CubicBezier::easeOut{0.0, 0.0, 0.58, 1.0};

} // namespace qb
