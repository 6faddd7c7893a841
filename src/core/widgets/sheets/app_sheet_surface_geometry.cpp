/*
 * Computes the card's rectangle from plain numbers, taking the horizontal margins first and then
 * centring the capped width in the room left.
 */
#include "core/widgets/sheets/app_sheet_surface_geometry.h"

#include "core/app/theme/app_layout.h"

#include <algorithm>

namespace qb {

QRectF appSheetCardRect(const QSizeF& window, const QMarginsF& padding, const std::optional<QRectF>& hinge,
                        qreal cardHeight)
{
    constexpr qreal maxWidth = 560;
    constexpr qreal minBesideHinge = 280;
    constexpr qreal edge = 8;
    // In a window 800 wide without side padding, a hinge ending at 420 leaves 380, so the card
    // starts at 428 and is 364 wide.
    const bool hingeCounts = hinge && window.width() - hinge->right() >= minBesideHinge;
    const qreal left = std::max(hingeCounts ? hinge->right() : 0.0, padding.left()) + edge;
    const qreal right = std::max(padding.right(), edge);
    const qreal bottom = AppLayout::bottomBarInset(padding.bottom());
    const qreal room = std::max(window.width() - left - right, 0.0);
    const qreal width = std::min(room, maxWidth);
    return {left + (room - width) / 2, window.height() - bottom - cardHeight, width, cardHeight};
}

} // namespace qb
