#pragma once

#include <QPointF>
#include <functional>

class QImage;
class QPainter;

namespace qb {

// Runs `paint` with the painter mapping straight onto the device's pixels, whatever its transform (device
// pixel ratio, redirection, world), and gives the painter back as it was.
void paintOnDevicePixels(QPainter& painter, const std::function<void()>& paint);

// Draws `image` pixel for pixel onto the painter's device, its top-left at `topLeft` in device pixels,
// whatever the painter's transform (device pixel ratio, redirection, world): for layers rendered at device
// resolution, which must not be resampled on the way back.
void drawOnDevicePixels(QPainter& painter, QPointF topLeft, const QImage& image);

} // namespace qb
