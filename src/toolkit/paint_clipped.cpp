#include "toolkit/paint_clipped.h"

#include "toolkit/byte_scaled.h"
#include "toolkit/device_pixels.h"
#include "toolkit/filled_shape.h"

#include <QImage>
#include <QPainter>

namespace qb {

namespace {

// `layer` scaled by the alpha of `mask`, pixel for pixel, with the raster engine's own rounding (as
// DestinationIn composes it). Most of a mask is wholly in or out: those pixels are kept or cleared without
// arithmetic, where the engine's general composition path cost more than the rest of the clip.
void keepCoverage(QImage& layer, const QImage& mask)
{
    const int width = layer.width();
    const int height = layer.height();
    auto* pixels = reinterpret_cast<quint32*>(layer.bits());
    const auto* coverage = reinterpret_cast<const quint32*>(mask.constBits());
    const qsizetype stride = layer.bytesPerLine() / 4;
    const qsizetype maskStride = mask.bytesPerLine() / 4;
    for (int y = 0; y < height; ++y, pixels += stride, coverage += maskStride) {
        for (int x = 0; x < width; ++x) {
            const quint32 alpha = coverage[x] >> 24;
            if (alpha == 0)
                pixels[x] = 0;
            else if (alpha != 255)
                pixels[x] = byteScaled(pixels[x], alpha);
        }
    }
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
    // Opaque black, so its alpha is the path's anti-aliased coverage of each layer pixel. ARGB rather than
    // Alpha8: the raster engine fills it on its fast paths.
    keepCoverage(layer, filledShape(toLayer.map(path), area.size(), 1, Qt::black));

    drawOnDevicePixels(painter, area.topLeft(), layer);
}

} // namespace qb
