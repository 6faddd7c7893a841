#include "desktop_kit/overlay_placement.h"

#include <algorithm>

namespace qb {

namespace {

// Keeps [start, start + length) inside [low, high] where it fits; a longer span starts at low.
qreal shiftedInside(qreal start, qreal length, qreal low, qreal high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

QRectF placeTooltip(const QRectF& target, const QSizeF& size, const QSizeF& overlay, qreal gap, KitTooltipSide side)
{
    if (side == KitTooltipSide::beside) {
        qreal left = target.right() + gap;
        if (left + size.width() > overlay.width())
            left = target.left() - gap - size.width();
        const qreal top = shiftedInside(target.center().y() - size.height() / 2, size.height(), 0, overlay.height());
        return QRectF(QPointF(left, top), size);
    }
    qreal top = target.top() - gap - size.height();
    if (top < 0)
        top = target.bottom() + gap;
    const qreal left = shiftedInside(target.center().x() - size.width() / 2, size.width(), 0, overlay.width());
    return QRectF(QPointF(left, top), size);
}

QRectF placePopover(const QRectF& target, const QSizeF& size, const QSizeF& overlay, KitAnchor anchor, qreal margin)
{
    bool below = anchor == KitAnchor::belowStart || anchor == KitAnchor::belowEnd;
    bool start = anchor == KitAnchor::belowStart || anchor == KitAnchor::aboveStart;
    const qreal roomBelow = overlay.height() - margin - target.bottom();
    const qreal roomAbove = target.top() - margin;
    if (below && size.height() > roomBelow && roomAbove > roomBelow)
        below = false;
    else if (!below && size.height() > roomAbove && roomBelow > roomAbove)
        below = true;
    const qreal roomAfterStart = overlay.width() - margin - target.left();
    const qreal roomBeforeEnd = target.right() - margin;
    if (start && size.width() > roomAfterStart && roomBeforeEnd > roomAfterStart)
        start = false;
    else if (!start && size.width() > roomBeforeEnd && roomAfterStart > roomBeforeEnd)
        start = true;
    const qreal x = start ? target.left() : target.right() - size.width();
    const qreal y = below ? target.bottom() : target.top() - size.height();
    return QRectF(QPointF(shiftedInside(x, size.width(), margin, overlay.width() - margin),
                          shiftedInside(y, size.height(), margin, overlay.height() - margin)),
                  size);
}

} // namespace qb
