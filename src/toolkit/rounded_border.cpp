#include "toolkit/rounded_border.h"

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
    painter.fillPath(path(rect), fill);
    if (side && side->width > 0) {
        // The ring between the outline and the outline inset by the width, so it lies inside the shape:
        // filled, it is what a stroke along the half-way outline covers, without building the stroke.
        const qreal width = side->width;
        RoundedBorder inner = *this;
        inner.radius = radius.deflated(width);
        QPainterPath ring = path(rect);
        ring.addPath(inner.path(rect.adjusted(width, width, -width, -width)));
        ring.setFillRule(Qt::OddEvenFill);
        painter.fillPath(ring, side->color);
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
