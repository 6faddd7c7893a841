#pragma once

#include "toolkit/border_radius.h"

#include <QPainterPath>
#include <QRectF>

namespace qb {

// A rectangle with continuous corners: each corner eases out of its straight edges through a cubic
// curve into a circular arc of its radius (an elliptical corner is that shape stretched), so no sharp
// change of curvature shows where edge meets corner. A radius beyond half the shorter side is held
// there, and the smoothing gives way as a corner runs out of room, so the largest radius makes a capsule
// or a circle.
QPainterPath roundedSuperellipse(const QRectF& rect, const BorderRadius& radius);

} // namespace qb
