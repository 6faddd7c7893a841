#pragma once

#include <QPainterPath>
#include <functional>

class QPainter;

namespace qb {

// Paints `paint` clipped to `path` with an anti-aliased edge, which QPainter's own path clip (aliased on
// the raster engine) cannot give: the paint goes to an offscreen layer over the path's bounds at device
// resolution, the layer keeps only the path's coverage, and the layer is then drawn. `paint` gets a
// painter with the same transform and render hints as `painter`.
void paintClipped(QPainter& painter, const QPainterPath& path, const std::function<void(QPainter&)>& paint);

} // namespace qb
