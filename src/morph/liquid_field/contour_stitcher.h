#pragma once

#include "morph/liquid_field/contour_segments.h"

#include <QList>
#include <QPolygonF>

namespace qb {

// Joins segments into loops by following each end to the segment across its grid edge, in segment
// order; a segment may be entered from either end. Loops of two points or fewer are dropped.
QList<QPolygonF> stitchContour(const ContourSegments& segments);

} // namespace qb
