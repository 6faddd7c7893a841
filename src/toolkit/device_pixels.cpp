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
    // Nothing drawn pixel for pixel needs filtering, and with it the raster engine draws even an unscaled
    // image through its span filler, which hands a draw of 96 rows or more to Qt's pool.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    paint();
    painter.restore();
}

void drawOnDevicePixels(QPainter& painter, QPointF topLeft, const QImage& image)
{
    paintOnDevicePixels(painter, [&] { painter.drawImage(topLeft, image); });
}

} // namespace qb
