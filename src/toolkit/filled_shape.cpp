#include "toolkit/filled_shape.h"

#include "toolkit/recently_made.h"

#include <QPainter>
#include <tuple>

namespace qb {

const QImage& filledShape(const QPainterPath& path, QSize size, qreal dpr, const QColor& fill)
{
    // The cheap parts of the key first: a path is compared only where they all match.
    static RecentlyMade<std::tuple<QSize, qreal, QRgb, QPainterPath>, QImage, 16> kept;
    return kept.at({size, dpr, fill.rgba(), path}, [&] {
        QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, fill);
        return image;
    });
}

} // namespace qb
