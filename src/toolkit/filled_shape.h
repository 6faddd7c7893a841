#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <functional>

class QPainter;

namespace qb {

// `path` filled anti-aliased in `fill` on a transparent image of `size` at `dpr`, kept for the last few
// asked: the rows of a list fill the same few shapes (a clip's coverage, the ground under an artwork) at
// every paint. The reference holds until the next call. For the UI thread's paints only, as is all below.
const QImage& filledShape(const QPainterPath& path, QSize size, qreal dpr, const QColor& fill);

// Fills `path` anti-aliased in `fill`, as QPainter::fillPath does. Qt 6.4's raster engine splits a
// translucent fill (or one under a painter opacity) of a hundred rows or so across Qt's thread pool and
// waits for it, at far more than the fill costs: such a fill is drawn as the kept filledShape of the path
// on the device's pixels, a plain image draw; an opaque one is filled directly.
void fillShape(QPainter& painter, const QPainterPath& path, const QColor& fill);

// Fills `frameAt(rect)` as fillShape does, for a frame: a shape empty farther than `corner` inside `rect`'s
// edges and straight along them farther than `corner` from its corners, as a border's ring is. It is drawn
// from the kept image of the same frame around a small rect, its corners as they are and its straight runs
// repeated, so that a frame of any size costs a few small image draws and frames of one radius and width
// share their image.
void fillFrame(QPainter& painter, const QRectF& rect, qreal corner,
               const std::function<QPainterPath(const QRectF&)>& frameAt, const QColor& fill);

// Fills `rect` with `brush` as QPainter::fillRect does, for a brush that stays the same along one of the
// rect's axes: a colour, or a linear gradient across that axis (a hairline, a rule, an edge fade). A
// translucent fill of 96 device rows or more would go through Qt's pool: it is drawn as the kept image of
// a short run of the band, its ends as they are and its middle repeated along it.
void fillBand(QPainter& painter, const QRectF& rect, const QBrush& brush);

// Runs `paint` once for each band of fewer than a hundred device rows across `area`, clipped to that band:
// a scaled image or a gradient drawn so lands pixel for pixel as drawn at once, where Qt 6.4's raster
// engine hands a draw of 96 rows or more to its pool and waits for it.
void paintInBands(QPainter& painter, const QRectF& area, const std::function<void()>& paint);

} // namespace qb
