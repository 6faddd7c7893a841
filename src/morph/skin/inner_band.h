#pragma once

#include <QList>
#include <QPolygonF>

class QPainterPath;

namespace qb {

// The band of `width` just inside the outline of `path` (even-odd loops, as the liquid tracer makes them):
// each loop with its copy moved `width` towards the filled side, filled even-odd. It paints what a stroke
// twice as wide, clipped to the path, would, at a fraction of a stroker's cost, for outlines whose
// curvature radius stays well above `width`.
QPainterPath innerBand(const QPainterPath& path, double width);
// The same for `loops`, closed polygons with each corner once.
QPainterPath innerBand(const QList<QPolygonF>& loops, double width);

} // namespace qb
