#include "core/widgets/context_actions/cursor_menu_layout_delegate.h"

#include <algorithm>

namespace qb {

namespace {

// The menu's start along one axis: after the pointer, or before it when it would cross the far edge.
qreal placeAlong(qreal pointer, qreal menu, qreal area)
{
    const qreal start = pointer + menu + CursorMenuLayoutDelegate::margin > area ? pointer - menu : pointer;
    const qreal margin = CursorMenuLayoutDelegate::margin;
    return std::clamp(start, margin, std::max(area - menu - margin, margin));
}

} // namespace

QPointF CursorMenuLayoutDelegate::positionFor(QSizeF area, QSizeF menu) const
{
    return {placeAlong(pointer.x(), menu.width(), area.width()), placeAlong(pointer.y(), menu.height(), area.height())};
}

} // namespace qb
