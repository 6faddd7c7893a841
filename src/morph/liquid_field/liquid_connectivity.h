#pragma once

#include <QList>
#include <QRectF>

namespace qb {

// Distance between two rectangles (0 when they touch or overlap); corner radii play no part.
double liquidGapDistance(const QRectF& a, const QRectF& b);

// One cluster label per rectangle: rectangles within `k` of each other (transitively) share a label.
// Labels are 0, 1, 2 … in the order of each cluster's first member.
QList<int> liquidConnectivityLabels(const QList<QRectF>& rects, double k);

} // namespace qb
