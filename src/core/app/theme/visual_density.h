#pragma once

namespace qb {

// How much tighter than standard controls are laid out, in steps (0 standard, negative denser).
struct VisualDensity {
    double horizontal = 0.0;
    double vertical = 0.0;

    static VisualDensity lerp(const VisualDensity& a, const VisualDensity& b, double t)
    {
        return {a.horizontal + (b.horizontal - a.horizontal) * t, a.vertical + (b.vertical - a.vertical) * t};
    }

    bool operator==(const VisualDensity&) const = default;
};

} // namespace qb
