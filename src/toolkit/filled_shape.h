#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSize>

namespace qb {

// `path` filled anti-aliased in `fill` on a transparent image of `size` at `dpr`, kept for the last few
// asked: the rows of a list fill the same few shapes (a clip's coverage, the ground under an artwork) at
// every paint. The reference holds until the next call.
const QImage& filledShape(const QPainterPath& path, QSize size, qreal dpr, const QColor& fill);

} // namespace qb
