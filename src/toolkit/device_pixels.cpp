#include "toolkit/device_pixels.h"

#include <QImage>
#include <QPainter>

namespace qb {

void drawOnDevicePixels(QPainter& painter, QPointF topLeft, const QImage& image)
{
    // A world transform that undoes the rest of the painter's transform maps straight onto device pixels.
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.drawImage(topLeft, image);
    painter.restore();
}

} // namespace qb
