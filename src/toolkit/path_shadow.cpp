#include "toolkit/path_shadow.h"

#include <QImage>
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
    QImage mask((bounds.size() * dpr).toSize(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(-bounds.topLeft());
        p.fillPath(moved, Qt::black);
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
    painter.drawImage(bounds.topLeft(), shadow);
}

} // namespace qb
