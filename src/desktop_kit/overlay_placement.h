#pragma once

#include <QRectF>
#include <QSizeF>

namespace qb {

// Which side of its target a tooltip takes: above (below when there is no room), or beside it, after its
// trailing edge (before its leading edge when there is no room), as for a column of entries whose
// neighbours a bubble above would cover.
enum class KitTooltipSide { above, beside };

// Where a tooltip of `size` goes for a target at `target` (both in overlay coordinates), `gap` from the
// target on its side, centred on it along that side, and shifted to stay inside an overlay of `overlay`.
QRectF placeTooltip(const QRectF& target, const QSizeF& size, const QSizeF& overlay, qreal gap,
                    KitTooltipSide side = KitTooltipSide::above);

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
