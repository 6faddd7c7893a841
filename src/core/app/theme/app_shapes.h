#pragma once

#include "toolkit/rounded_border.h"

namespace qb {

// The interface's shape: continuous corners. Radii in use: 4, 8, 16, 20, 24, and 9999 for capsules and
// circles.
struct AppShapes {
    static RoundedBorder of(qreal radius, std::optional<BorderSide> side = std::nullopt)
    {
        return {RoundedBorder::Kind::roundedSuperellipse, radius, side};
    }
};

} // namespace qb
