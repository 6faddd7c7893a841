#include "toolkit/rounded_border.h"

#include "toolkit/number_text.h"
#include "toolkit/rounded_superellipse.h"

#include <QPainter>
#include <algorithm>

namespace qb {

QPainterPath RoundedBorder::path(const QRectF& rect) const
{
    if (kind == Kind::roundedSuperellipse)
        return roundedSuperellipse(rect, radius);
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    QPainterPath out;
    out.addRoundedRect(rect, r, r);
    return out;
}

void RoundedBorder::paint(QPainter& painter, const QRectF& rect, const QColor& fill) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(path(rect), fill);
    if (side && side->width > 0) {
        // Stroked along the outline of the rect inset by half the width, so it lies inside the shape.
        const qreal half = side->width / 2;
        RoundedBorder inner = *this;
        inner.radius = std::max<qreal>(0, radius - half);
        painter.strokePath(inner.path(rect.adjusted(half, half, -half, -half)), QPen(side->color, side->width));
    }
    painter.restore();
}

QString RoundedBorder::toString() const
{
    const QString name = kind == Kind::roundedSuperellipse ? QStringLiteral("RoundedSuperellipseBorder")
                                                           : QStringLiteral("RoundedRectangleBorder");
    return QStringLiteral("%1(%2, radius: %3)")
        .arg(name, side ? side->toString() : QStringLiteral("BorderSide.none"), numberText(radius));
}

size_t qHash(const RoundedBorder& border, size_t seed) noexcept
{
    return qHashMulti(seed, int(border.kind), border.radius, border.side ? qHash(*border.side) + 1 : 0);
}

} // namespace qb
