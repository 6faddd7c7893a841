#pragma once

#include <QPointF>

class QImage;
class QPainter;

namespace qb {

// Draws `image` pixel for pixel onto the painter's device, its top-left at `topLeft` in device pixels,
// whatever the painter's transform (device pixel ratio, redirection, world): for layers rendered at device
// resolution, which must not be resampled on the way back.
void drawOnDevicePixels(QPainter& painter, QPointF topLeft, const QImage& image);

} // namespace qb
