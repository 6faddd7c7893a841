#include "toolkit/rounded_border.h"

#include "toolkit/color_math.h"
#include "toolkit/filled_shape.h"
#include "toolkit/rounded_superellipse.h"

#include <QPainter>
#include <algorithm>

namespace qb {

namespace {

QPainterPath roundedRectangle(const QRectF& rect, const BorderRadius& radius)
{
    const BorderRadius r = radius.fitted(rect.size());
    const qreal l = rect.left(), t = rect.top(), rr = rect.right(), b = rect.bottom();
    QPainterPath out;
    out.moveTo(l + r.topLeft.x, t);
    out.lineTo(rr - r.topRight.x, t);
    out.arcTo(QRectF(rr - 2 * r.topRight.x, t, 2 * r.topRight.x, 2 * r.topRight.y), 90, -90);
    out.lineTo(rr, b - r.bottomRight.y);
    out.arcTo(QRectF(rr - 2 * r.bottomRight.x, b - 2 * r.bottomRight.y, 2 * r.bottomRight.x, 2 * r.bottomRight.y), 0,
              -90);
    out.lineTo(l + r.bottomLeft.x, b);
    out.arcTo(QRectF(l, b - 2 * r.bottomLeft.y, 2 * r.bottomLeft.x, 2 * r.bottomLeft.y), 270, -90);
    out.lineTo(l, t + r.topLeft.y);
    out.arcTo(QRectF(l, t, 2 * r.topLeft.x, 2 * r.topLeft.y), 180, -90);
    out.closeSubpath();
    return out;
}

// The outline of `border` inset by `width` into `inside`, its radii shrunk by as much.
QPainterPath insidePath(const RoundedBorder& border, const QRectF& inside, qreal width)
{
    RoundedBorder inner = border;
    inner.radius = border.radius.deflated(width);
    return inner.path(inside);
}

qreal largestRadius(const BorderRadius& radius)
{
    return std::max({radius.topLeft.x, radius.topLeft.y, radius.topRight.x, radius.topRight.y, radius.bottomRight.x,
                     radius.bottomRight.y, radius.bottomLeft.x, radius.bottomLeft.y});
}

} // namespace

QPainterPath RoundedBorder::path(const QRectF& rect) const
{
    return kind == Kind::roundedSuperellipse ? roundedSuperellipse(rect, radius) : roundedRectangle(rect, radius);
}

void RoundedBorder::paint(QPainter& painter, const QRectF& rect, const QColor& fill) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPainterPath outline = path(rect);
    const qreal width = side ? side->width : 0;
    const QRectF inside = rect.adjusted(width, width, -width, -width);
    if (width <= 0 || side->color.alpha() == 0) {
        fillShape(painter, outline, fill);
    } else if (fill.alpha() == 255 && painter.opacity() >= 1 &&
               painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        // The side over an opaque fill is one opaque colour: the shape in it, then the inside in the fill,
        // two opaque fills that the raster engine does directly, however translucent the side.
        painter.fillPath(outline, alphaBlend(side->color, fill));
        if (!inside.isEmpty())
            painter.fillPath(insidePath(*this, inside, width), fill);
    } else {
        fillShape(painter, outline, fill);
        // The ring between the outline and the outline inset by the width, so it lies inside the shape:
        // filled, it is what a stroke along the half-way outline covers, without building the stroke.
        const auto ringAt = [&](const QRectF& box) {
            QPainterPath ring = path(box);
            const QRectF hollow = box.adjusted(width, width, -width, -width);
            if (!hollow.isEmpty())
                ring.addPath(insidePath(*this, hollow, width));
            ring.setFillRule(Qt::OddEvenFill);
            return ring;
        };
        // A corner reaches at most twice its radius along an edge (a continuous one 1.6 times).
        fillFrame(painter, rect, 2 * largestRadius(radius) + width, ringAt, side->color);
    }
    painter.restore();
}

RoundedBorder RoundedBorder::lerp(const RoundedBorder& a, const RoundedBorder& b, double t)
{
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    return {t < 0.5 ? a.kind : b.kind, BorderRadius::lerp(a.radius, b.radius, t), BorderSide::lerp(a.side, b.side, t)};
}

QString RoundedBorder::toString() const
{
    const QString name = kind == Kind::roundedSuperellipse ? QStringLiteral("RoundedSuperellipseBorder")
                                                           : QStringLiteral("RoundedRectangleBorder");
    return QStringLiteral("%1(%2, radius: %3)")
        .arg(name, side ? side->toString() : QStringLiteral("BorderSide.none"), radius.toString());
}

size_t qHash(const RoundedBorder& border, size_t seed) noexcept
{
    return qHashMulti(seed, int(border.kind), border.radius, border.side ? qHash(*border.side) + 1 : 0);
}

} // namespace qb
