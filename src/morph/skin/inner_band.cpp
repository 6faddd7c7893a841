#include "morph/skin/inner_band.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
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

// `loop` moved `distance` along its left normals, with mitred corners (held to twice the distance). Each
// edge's normal is worked out once, for the corners at both its ends.
QPolygonF offsetLoop(const QPolygonF& loop, double distance)
{
    const qsizetype n = loop.size();
    QList<QPointF> normals(n);
    for (qsizetype i = 0; i < n; ++i)
        normals[i] = unitLeftNormal(loop[i], loop[(i + 1) % n]);
    QPolygonF out(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& a = normals[(i + n - 1) % n];
        const QPointF& b = normals[i];
        const double cosine = a.x() * b.x() + a.y() * b.y();
        out[i] = loop[i] + (a + b) * (distance / std::max(1 + cosine, 0.5));
    }
    return out;
}

} // namespace

QPainterPath innerBand(const QPainterPath& path, double width)
{
    QList<QPolygonF> loops = path.toSubpathPolygons();
    for (QPolygonF& loop : loops) {
        // Closed polygons repeat their first point; the offset wants each corner once.
        if (loop.size() > 1 && loop.constFirst() == loop.constLast())
            loop.removeLast();
    }
    return innerBand(loops, width);
}

QPainterPath innerBand(const QList<QPolygonF>& loops, double width)
{
    QPainterPath band;
    band.setFillRule(Qt::OddEvenFill);
    for (qsizetype i = 0; i < loops.size(); ++i) {
        const QPolygonF& loop = loops[i];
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
