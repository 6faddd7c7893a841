#pragma once

#include <QPolygonF>

namespace qb {

// Chaikin corner cutting of a closed loop: each pass turns n points into 2n.
QPolygonF chaikinSmooth(const QPolygonF& loop, int passes);

} // namespace qb
