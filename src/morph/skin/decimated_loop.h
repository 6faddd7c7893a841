#pragma once

#include <QPolygonF>

namespace qb {

// `loop` (a closed polygon, each corner once) with the points dropped that a chord of at most `chord`
// passes within `tolerance` of: a smoothed liquid loop holds a point every pixel or so, which the fill, the
// cleared outside and the contour's band each pay for, while its curves bend far less.
QPolygonF decimatedLoop(const QPolygonF& loop, double chord, double tolerance);

} // namespace qb
