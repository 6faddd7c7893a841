#include "toolkit/filled_shape.h"

#include "toolkit/device_pixels.h"
#include "toolkit/recently_made.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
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
        // On transparent pixels Source gives what SourceOver gives, and keeps even a translucent fill off
        // the thread pool.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillPath(path, fill);
        return image;
    });
}

namespace {

// Whether the raster engine fills `fill` on the UI thread itself, or the fill cannot be drawn as an image.
bool fillsDirectly(const QPainter& painter, const QColor& fill)
{
    return (fill.alpha() == 255 && painter.opacity() >= 1) ||
           painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
           painter.deviceTransform().type() == QTransform::TxProject;
}

// Images kept past this many pixels would hold too much memory; a fill that large is worth its threads.
constexpr qint64 keptPixels = 512 * 512;

} // namespace

void fillShape(QPainter& painter, const QPainterPath& path, const QColor& fill)
{
    if (fill.alpha() == 0)
        return;
    const QTransform device = painter.deviceTransform();
    const QRect area = device.mapRect(path.boundingRect()).toAlignedRect();
    if (fillsDirectly(painter, fill) || qint64(area.width()) * area.height() > keptPixels) {
        const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, fill);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        return;
    }
    // Moved by whole pixels only, so the kept image has the very coverage of a direct fill, wherever a list
    // puts the shape.
    if (area.isEmpty())
        return;
    const QTransform toArea = device * QTransform::fromTranslate(-area.x(), -area.y());
    drawOnDevicePixels(painter, area.topLeft(), filledShape(toArea.map(path), area.size(), 1, fill));
}

void fillFrame(QPainter& painter, const QRectF& rect, qreal corner,
               const std::function<QPainterPath(const QRectF&)>& frameAt, const QColor& fill)
{
    const QTransform device = painter.deviceTransform();
    // Device pixels from each edge that hold a corner, and the straight run kept between two of them.
    const int slice = qCeil(corner * std::max(device.m11(), device.m22())) + 2;
    constexpr int run = 128;
    const int side = 2 * slice + run;
    const QRect box = device.mapRect(rect).toAlignedRect();
    if (fill.alpha() == 0 || fillsDirectly(painter, fill) || device.type() > QTransform::TxScale || device.m11() <= 0 ||
        device.m22() <= 0 || box.width() <= side || box.height() <= side) {
        fillShape(painter, frameAt(rect), fill);
        return;
    }
    // The frame around a rect shorter by whole device pixels covers its corners' pixels and its runs'
    // pixels exactly as the frame itself does.
    const QRectF shorter(rect.topLeft(), QSizeF(rect.width() - (box.width() - side) / device.m11(),
                                                rect.height() - (box.height() - side) / device.m22()));
    const QTransform toTile = device * QTransform::fromTranslate(-box.x(), -box.y());
    const QImage& tile = filledShape(toTile.map(frameAt(shorter)), QSize(side, side), 1, fill);
    paintOnDevicePixels(painter, [&] {
        const auto piece = [&](int x, int y, const QRect& from) {
            painter.drawImage(box.topLeft() + QPoint(x, y), tile, from);
        };
        const int right = box.width() - slice, bottom = box.height() - slice, far = side - slice;
        piece(0, 0, {0, 0, slice, slice});
        piece(right, 0, {far, 0, slice, slice});
        piece(0, bottom, {0, far, slice, slice});
        piece(right, bottom, {far, far, slice, slice});
        for (int x = slice; x < right; x += run) {
            const int length = std::min(run, right - x);
            piece(x, 0, {slice, 0, length, slice});
            piece(x, bottom, {slice, far, length, slice});
        }
        for (int y = slice; y < bottom; y += run) {
            const int length = std::min(run, bottom - y);
            piece(0, y, {0, slice, slice, length});
            piece(right, y, {far, slice, slice, length});
        }
    });
}

} // namespace qb
