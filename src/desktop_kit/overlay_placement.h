#pragma once

#include <QRectF>
#include <QSizeF>

namespace qb {

// Where a tooltip of `size` goes for a target at `target` (both in overlay coordinates): its bottom centre
// `gap` above the target's top centre, below the target when there is no room above, and shifted
// sideways to stay inside an overlay of `overlay`.
QRectF placeTooltip(const QRectF& target, const QSizeF& size, const QSizeF& overlay, qreal gap);

// How a popover attaches to its target: which corner of the follower meets which corner of the target.
enum class KitAnchor {
    belowStart, // the follower's top-left at the target's bottom-left
    belowEnd,   // the follower's top-right at the target's bottom-right
    aboveStart, // the follower's bottom-left at the target's top-left
    aboveEnd,   // the follower's bottom-right at the target's top-right
};

// Where a popover of `size` goes: at its anchor; flipped to the other side (vertically, and to the
// other end horizontally) when it would cross the overlay's edge less `margin` and the other side has
// more room; then shifted to stay inside.
QRectF placePopover(const QRectF& target, const QSizeF& size, const QSizeF& overlay, KitAnchor anchor, qreal margin);

} // namespace qb
