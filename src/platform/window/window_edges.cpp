/*
 * Does the geometry of resizing by the edges as plain functions without state: which edges a point
 * touches, which cursor suits them, and what rectangle a drag of them gives.
 */
#include "platform/window/window_edges.h"

#include <algorithm>

namespace qb {

Qt::Edges resizeEdgesAt(QPointF position, QSizeF size, qreal border)
{
    Qt::Edges edges;
    if (position.x() < 0 || position.y() < 0 || position.x() >= size.width() || position.y() >= size.height())
        return edges;
    if (position.x() < border)
        edges |= Qt::LeftEdge;
    // With a size of 800 by 600 and a border of 6, the point (3, 597) gets left and bottom, since
    // 597 is at least 594.
    if (position.x() >= size.width() - border)
        edges |= Qt::RightEdge;
    if (position.y() < border)
        edges |= Qt::TopEdge;
    if (position.y() >= size.height() - border)
        edges |= Qt::BottomEdge;
    return edges;
}

Qt::CursorShape resizeCursorFor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // The falling diagonal runs from top left to bottom right.
        const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect resizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    int left = start.left();
    int top = start.top();
    // Summed by hand, because `QRect::right()` is one less than left plus width.
    int right = start.left() + start.width();
    int bottom = start.top() + start.height();
    // With left 100, right 500 and a minimum width of 300, a delta of 250 gives min(350, 200) =
    // 200: the edge stops there and the right one stays.
    if (edges & Qt::LeftEdge)
        left = std::min(left + delta.x(), right - minimum.width());
    if (edges & Qt::RightEdge)
        right = std::max(right + delta.x(), left + minimum.width());
    if (edges & Qt::TopEdge)
        top = std::min(top + delta.y(), bottom - minimum.height());
    if (edges & Qt::BottomEdge)
        bottom = std::max(bottom + delta.y(), top + minimum.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace qb
