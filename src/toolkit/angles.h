#pragma once

#include <numbers>

namespace qb {

// Angles are documented in radians, clockwise on screen (y grows downwards); QPainter's arcs take degrees
// counter-clockwise.
constexpr double toQtDegrees(double radians)
{
    return -radians * 180.0 / std::numbers::pi;
}

} // namespace qb
