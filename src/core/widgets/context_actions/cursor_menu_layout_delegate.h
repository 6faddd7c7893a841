#pragma once

#include <QPointF>
#include <QSizeF>

namespace qb {

// Where the cursor menu goes in the area it is laid out in: at the pointer, opening to the left or upward
// where it would not fit, and kept `margin` from every edge whenever it fits.
struct CursorMenuLayoutDelegate {
    static constexpr qreal margin = 8;

    QPointF pointer; // in the area's coordinates

    // The menu's top-left for a menu of its natural size `menu` in an area of `area`.
    QPointF positionFor(QSizeF area, QSizeF menu) const;
};

} // namespace qb
