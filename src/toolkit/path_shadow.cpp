#include "toolkit/path_shadow.h"

#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <vector>

namespace qb {

namespace {

// One pass of a box blur of half-width `r` over the rows (or, with `vertical`, the columns) of an 8-bit
// mask, with a running sum so the cost does not depend on r.
void boxBlur(QImage& mask, int r, bool vertical)
{
    const int lines = vertical ? mask.width() : mask.height();
    const int length = vertical ? mask.height() : mask.width();
    const qsizetype stride = mask.bytesPerLine();
    std::vector<uchar> line(length);
    const int window = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        uchar* first = vertical ? mask.bits() + l : mask.scanLine(l);
        const qsizetype step = vertical ? stride : 1;
        for (int i = 0; i < length; ++i)
            line[i] = first[i * step];
        int sum = 0;
        const auto at = [&](int i) { return i < 0 || i >= length ? 0 : int(line[i]); };
        for (int i = -r; i <= r; ++i)
            sum += at(i);
        for (int i = 0; i < length; ++i) {
            first[i * step] = uchar((sum + window / 2) / window);
            sum += at(i + r + 1) - at(i - r);
        }
    }
}

// The blurred shadow of `shape` (already placed in its own image's coordinates) in `color`.
QImage blurredShadow(const QPainterPath& shape, QSize size, const QColor& color, int r, qreal dpr)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.fillPath(shape, Qt::black);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(mask, r, false);
        boxBlur(mask, r, true);
    }
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), color);
    }
    shadow.setDevicePixelRatio(dpr);
    return shadow;
}

// Shadows are repainted every frame while a card animates or a window moves; the blur is the cost, so
// the last few are kept, keyed by their shape relative to the image.
struct CachedShadow {
    QPainterPath shape;
    QSize size;
    QRgb color;
    int r;
    qreal dpr;
    QImage image;
};

const QImage& cachedShadow(const QPainterPath& shape, QSize size, const QColor& color, int r, qreal dpr)
{
    constexpr qsizetype kept = 8;
    thread_local QList<CachedShadow> cache;
    const QRgb rgba = color.rgba();
    for (qsizetype i = 0; i < cache.size(); ++i) {
        const CachedShadow& c = cache[i];
        if (c.size == size && c.color == rgba && c.r == r && c.dpr == dpr && c.shape == shape) {
            cache.move(i, 0);
            return cache.first().image;
        }
    }
    if (cache.size() == kept)
        cache.removeLast();
    cache.prepend(CachedShadow{shape, size, rgba, r, dpr, blurredShadow(shape, size, color, r, dpr)});
    return cache.first().image;
}

} // namespace

void paintPathShadow(QPainter& painter, const QPainterPath& path, const QColor& color, QPointF offset, qreal blurRadius)
{
    if (color.alpha() == 0 || path.isEmpty())
        return;
    const QPainterPath moved = path.translated(offset);
    if (blurRadius <= 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(moved, color);
        painter.restore();
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal sigma = (blurRadius * 0.57735 + 0.5) * dpr;
    // Three box passes approximate the Gaussian; each box's width follows from the variance.
    const int r = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    const qreal margin = 3.0 * r / dpr + 1.0;
    const QRectF bounds = moved.boundingRect().adjusted(-margin, -margin, margin, margin);
    // The image sits on a device pixel, so a path moved by whole pixels reuses its shadow.
    const QPointF origin(std::floor(bounds.left() * dpr) / dpr, std::floor(bounds.top() * dpr) / dpr);
    const QSize size(int(std::ceil((bounds.right() - origin.x()) * dpr)),
                     int(std::ceil((bounds.bottom() - origin.y()) * dpr)));
    painter.drawImage(origin, cachedShadow(moved.translated(-origin), size, color, r, dpr));
}

} // namespace qb
