#include "toolkit/filled_shape.h"

#include "toolkit/device_pixels.h"
#include "toolkit/recently_made.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <optional>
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

// Qt 6.4's raster engine splits a fill of this many spans or more (a rect's rows, more where an
// anti-aliased edge cuts a row's ends) across its pool.
constexpr int poolSpans = 96;
// A band's rows stay below that with a partly covered pixel at each end of every row.
constexpr int bandRows = 24;

// How `brush` repeats: along its rows when each row is one colour from end to end (a colour, or a gradient
// from top to bottom), along its columns when each column is (a gradient from side to side); none when it
// changes both ways.
std::optional<Qt::Orientation> repeatsAlong(const QBrush& brush)
{
    if (brush.style() == Qt::SolidPattern)
        return Qt::Horizontal;
    const QGradient* gradient = brush.gradient();
    if (brush.style() != Qt::LinearGradientPattern || !brush.transform().isIdentity() ||
        gradient->coordinateMode() != QGradient::LogicalMode)
        return std::nullopt;
    const auto* linear = static_cast<const QLinearGradient*>(gradient);
    if (linear->start().x() == linear->finalStop().x())
        return Qt::Horizontal;
    if (linear->start().y() == linear->finalStop().y())
        return Qt::Vertical;
    return std::nullopt;
}

// `brush` as it lands on the device through `transform`, a scale and a translation.
QBrush mapped(const QBrush& brush, const QTransform& transform)
{
    if (brush.style() != Qt::LinearGradientPattern)
        return brush;
    const auto* linear = static_cast<const QLinearGradient*>(brush.gradient());
    QLinearGradient onDevice(transform.map(linear->start()), transform.map(linear->finalStop()));
    onDevice.setStops(linear->stops());
    onDevice.setSpread(linear->spread());
    return onDevice;
}

// `rect` (in the image's own pixels) filled with `brush` on a transparent image of `size`, kept for the last
// few asked.
const QImage& filledBand(QSize size, const QRectF& rect, const QBrush& brush, bool smooth)
{
    static RecentlyMade<std::tuple<QSize, bool, QRectF, QBrush>, QImage, 16> kept;
    return kept.at({size, smooth, rect, brush}, [&] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        // Source onto transparent pixels gives what SourceOver gives; a gradient is filled in bands all the
        // same, as it would be split across the pool.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        paintInBands(painter, QRectF(image.rect()), [&] { painter.fillRect(rect, brush); });
        return image;
    });
}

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

void fillBand(QPainter& painter, const QRectF& rect, const QBrush& brush)
{
    const QTransform device = painter.deviceTransform();
    const QRect box = device.mapRect(rect).toAlignedRect();
    const std::optional<Qt::Orientation> along = repeatsAlong(brush);
    const bool opaqueColour = brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
    // An anti-aliased edge through a row adds a span at its end.
    const bool edged = painter.testRenderHint(QPainter::Antialiasing) && device.mapRect(rect) != QRectF(box);
    if (box.isEmpty() || box.height() * (edged ? 3 : 1) < poolSpans || !along ||
        (opaqueColour && painter.opacity() >= 1) || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        painter.fillRect(rect, brush);
        return;
    }
    // Device pixels at each end of the run that hold the rect's partly covered ends, and the middle kept
    // between them.
    constexpr int end = 2;
    constexpr int run = 128;
    const bool rows = *along == Qt::Horizontal;
    const int length = rows ? box.width() : box.height();
    const int side = std::min(length, 2 * end + run);
    // The band shorter by whole device pixels along its run covers its ends' pixels, and each pixel of its
    // middle, exactly as the band itself does.
    const qreal cut = length - side;
    const QRectF shorter(rect.topLeft(), rows ? QSizeF(rect.width() - cut / device.m11(), rect.height())
                                              : QSizeF(rect.width(), rect.height() - cut / device.m22()));
    const QTransform toTile = device * QTransform::fromTranslate(-box.x(), -box.y());
    const QImage& tile =
        filledBand(rows ? QSize(side, box.height()) : QSize(box.width(), side), toTile.mapRect(shorter),
                   mapped(brush, toTile), painter.testRenderHint(QPainter::Antialiasing));
    paintOnDevicePixels(painter, [&] {
        const auto piece = [&](int at, int from, int count) {
            if (rows)
                painter.drawImage(box.topLeft() + QPoint(at, 0), tile, QRect(from, 0, count, box.height()));
            else
                painter.drawImage(box.topLeft() + QPoint(0, at), tile, QRect(0, from, box.width(), count));
        };
        if (length == side)
            return piece(0, 0, side);
        piece(0, 0, end);
        for (int at = end; at < length - end; at += run)
            piece(at, end, std::min(run, length - end - at));
        piece(length - end, side - end, end);
    });
}

void paintInBands(QPainter& painter, const QRectF& area, const std::function<void()>& paint)
{
    const QTransform device = painter.deviceTransform();
    const QRect box = device.mapRect(area).toAlignedRect();
    if (device.type() > QTransform::TxScale || box.height() <= bandRows)
        return paint();
    const QTransform world = painter.worldTransform();
    for (int y = box.top(); y <= box.bottom(); y += bandRows) {
        painter.save();
        // Set on the device's own pixels, the clip is a band of whole rows whatever the transform.
        painter.setWorldTransform(QTransform());
        painter.setWorldTransform(painter.deviceTransform().inverted());
        painter.setClipRect(QRect(box.left(), y, box.width(), std::min(bandRows, box.bottom() + 1 - y)),
                            Qt::IntersectClip);
        painter.setWorldTransform(world);
        paint();
        painter.restore();
    }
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
