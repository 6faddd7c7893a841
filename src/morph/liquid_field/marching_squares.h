#pragma once

#include "morph/liquid_field/contour_segments.h"
#include "morph/liquid_field/liquid_grid.h"

#include <QPointF>
#include <functional>
#include <span>

namespace qb {

// The zero crossing on the edge from a (value va) to b (value vb); never leaves the edge, and lies at
// the midpoint when the two values are too close to interpolate.
QPointF zeroCrossing(QPointF a, double va, QPointF b, double vb);

// Marching squares over the grid's values (row by row, NaN counting as outside). A saddle cell asks
// `centreValue` for the field at its centre: a negative centre joins its two inside corners.
ContourSegments marchingSquares(const LiquidGrid& grid, std::span<const double> values,
                                const std::function<double(double x, double y)>& centreValue);

} // namespace qb
