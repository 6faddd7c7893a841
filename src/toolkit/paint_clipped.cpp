#include "toolkit/paint_clipped.h"

#include "toolkit/device_pixels.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <deque>

namespace qb {

namespace {

// The path's anti-aliased coverage of a layer of `size`, `local` in the layer's pixels. Composition only
// reaches the pixels a primitive covers, so the coverage travels as a whole-layer mask: DestinationIn
// scales every layer pixel by it. ARGB rather than Alpha8: the raster engine fills and composes it on
// its fast paths. The rows of a list clip to one shape at one size, so the last few masks are kept
// rather than filled again on every paint.
const QImage& coverageOf(const QPainterPath& local, QSize size)
{
    struct Coverage {
        QPainterPath path;
        QImage mask;
    };
    constexpr std::size_t kKept = 8;
    static std::deque<Coverage> kept;
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const Coverage& c) { return c.mask.size() == size && c.path == local; });
    if (found != kept.end()) {
        if (found != kept.begin())
            std::rotate(kept.begin(), found, found + 1);
        return kept.front().mask;
    }
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter coverage(&mask);
        coverage.setRenderHint(QPainter::Antialiasing);
        coverage.fillPath(local, Qt::black);
    }
    kept.push_front({local, std::move(mask)});
    if (kept.size() > kKept)
        kept.pop_back();
    return kept.front().mask;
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
