#include "morph/skin/inner_band.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace qb {

namespace {

// Twice the signed area: positive when the filled side of a boundary loop lies to the left of its edges.
double doubleArea(const QPolygonF& loop)
{
    double sum = 0;
    for (qsizetype i = 0, n = loop.size(); i < n; ++i) {
        const QPointF& a = loop[i];
        const QPointF& b = loop[(i + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

QPointF unitLeftNormal(QPointF from, QPointF to)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    return length > 0 ? QPointF(-d.y() / length, d.x() / length) : QPointF();
}

// `loop` moved `distance` along its left normals, with mitred corners (held to twice the distance).
QPolygonF offsetLoop(const QPolygonF& loop, double distance)
{
    const qsizetype n = loop.size();
    QPolygonF out(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& previous = loop[(i + n - 1) % n];
        const QPointF& here = loop[i];
        const QPointF& next = loop[(i + 1) % n];
        const QPointF a = unitLeftNormal(previous, here);
        const QPointF b = unitLeftNormal(here, next);
        const double cosine = a.x() * b.x() + a.y() * b.y();
        out[i] = here + (a + b) * (distance / std::max(1 + cosine, 0.5));
    }
    return out;
}

} // namespace

QPainterPath innerBand(const QPainterPath& path, double width)
{
    QPainterPath band;
    band.setFillRule(Qt::OddEvenFill);
    const QList<QPolygonF> loops = path.toSubpathPolygons();
    for (qsizetype i = 0; i < loops.size(); ++i) {
        QPolygonF loop = loops[i];
        // Closed polygons repeat their first point; the offset wants each corner once.
        if (loop.size() > 1 && loop.constFirst() == loop.constLast())
            loop.removeLast();
        if (loop.size() < 3)
            continue;
        // Loops inside an odd number of others are holes: their filled side is outside them.
        int depth = 0;
        for (qsizetype j = 0; j < loops.size(); ++j)
            depth += j != i && loops[j].containsPoint(loop.constFirst(), Qt::OddEvenFill) ? 1 : 0;
        const bool filledOnTheLeft = (doubleArea(loop) > 0) == (depth % 2 == 0);
        band.addPolygon(loop);
        band.closeSubpath();
        band.addPolygon(offsetLoop(loop, filledOnTheLeft ? width : -width));
        band.closeSubpath();
    }
    return band;
}

} // namespace qb
