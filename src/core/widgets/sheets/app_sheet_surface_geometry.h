#pragma once

#include <QMarginsF>
#include <QRectF>
#include <optional>

namespace qb {

// Where a sheet's card lies in a window of `window` size with the safe-area `padding` and an optional
// vertical hinge (window coordinates): beside the hinge when at least 280 px remain right of it, at most
// 560 px wide and centred between the margins, its bottom above the floating tab bar.
QRectF appSheetCardRect(const QSizeF& window, const QMarginsF& padding, const std::optional<QRectF>& hinge,
                        qreal cardHeight);

} // namespace qb
