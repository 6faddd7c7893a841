#pragma once

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <Qt>

namespace qb {

// The edges of a window of `size` that a point within `border` of them lies on; none further inside.
Qt::Edges resizeEdgesAt(QPointF position, QSizeF size, qreal border);

// The pointer shape over those edges.
Qt::CursorShape resizeCursorFor(Qt::Edges edges);

// `start` with the given edges moved by `delta`, never smaller than `minimum`; the opposite edges stay.
QRect resizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

} // namespace qb
