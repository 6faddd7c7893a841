#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace qb {

// The shadow `path` casts: the path moved by `offset` and blurred, in `color`. `blurRadius` follows the
// usual box-shadow convention (a Gaussian of sigma blurRadius × 0.57735 + 0.5); 0 paints a sharp copy.
// The shadow reaches about blurRadius beyond the offset path, which the device must have room for.
void paintPathShadow(QPainter& painter, const QPainterPath& path, const QColor& color, QPointF offset,
                     qreal blurRadius);

} // namespace qb
