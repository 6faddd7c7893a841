#include "toolkit/paint_clipped.h"

#include "toolkit/device_pixels.h"

#include <QImage>
#include <QPainter>

namespace qb {

void paintClipped(QPainter& painter, const QPainterPath& path, const std::function<void(QPainter&)>& paint)
{
    const QTransform device = painter.deviceTransform();
    const QRect area = device.mapRect(path.boundingRect()).toAlignedRect();
    if (area.isEmpty())
        return;
    const QTransform toLayer = device * QTransform::fromTranslate(-area.x(), -area.y());

    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter content(&layer);
        content.setRenderHints(painter.renderHints());
        content.setTransform(toLayer);
        paint(content);
    }
    // Composition only reaches the pixels a primitive covers, so the coverage travels as a whole-layer
    // mask: DestinationIn scales every layer pixel by the path's anti-aliased coverage there.
    // ARGB rather than Alpha8: the raster engine fills and composes it on its fast paths.
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter coverage(&mask);
        coverage.setRenderHint(QPainter::Antialiasing);
        coverage.setTransform(toLayer);
        coverage.fillPath(path, Qt::black);
    }
    {
        QPainter masking(&layer);
        masking.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        masking.drawImage(0, 0, mask);
    }

    drawOnDevicePixels(painter, area.topLeft(), layer);
}

} // namespace qb
