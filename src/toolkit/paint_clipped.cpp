#include "toolkit/paint_clipped.h"

#include "toolkit/device_pixels.h"
#include "toolkit/recently_made.h"

#include <QImage>
#include <QPainter>

namespace qb {

namespace {

// The path's anti-aliased coverage of a layer of `size`, `local` in the layer's pixels. Composition only
// reaches the pixels a primitive covers, so the coverage travels as a whole-layer mask: DestinationIn
// scales every layer pixel by it. ARGB rather than Alpha8: the raster engine fills and composes it on
// its fast paths. The rows of a list clip to one shape at one size, so the last few masks are kept
// rather than filled again on every paint.
const QImage& coverageOf(const QPainterPath& local, QSize size)
{
    static RecentlyMade<std::pair<QSize, QPainterPath>, QImage, 8> kept;
    return kept.at({size, local}, [&] {
        QImage mask(size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter coverage(&mask);
        coverage.setRenderHint(QPainter::Antialiasing);
        coverage.fillPath(local, Qt::black);
        coverage.end();
        return mask;
    });
}

} // namespace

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
    const QImage& mask = coverageOf(toLayer.map(path), area.size());
    {
        QPainter masking(&layer);
        masking.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        masking.drawImage(0, 0, mask);
    }

    drawOnDevicePixels(painter, area.topLeft(), layer);
}

} // namespace qb
