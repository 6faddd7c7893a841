#include "toolkit/device_pixels.h"

#include <QImage>
#include <QPainter>

namespace qb {

void paintOnDevicePixels(QPainter& painter, const std::function<void()>& paint)
{
    // A world transform that undoes the rest of the painter's transform maps straight onto device pixels.
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setWorldTransform(painter.deviceTransform().inverted());
    paint();
    painter.restore();
}

void drawOnDevicePixels(QPainter& painter, QPointF topLeft, const QImage& image)
{
    paintOnDevicePixels(painter, [&] { painter.drawImage(topLeft, image); });
}

} // namespace qb
