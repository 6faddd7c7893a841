/*
 * Rounds a closed loop by replacing each edge, on every pass, with the points a quarter and three
 * quarters along it, so the old corners drop out; zero passes return the loop unchanged.
 */
#include "morph/liquid_field/chaikin.h"

namespace qb {

QPolygonF chaikinSmooth(const QPolygonF& loop, int passes)
{
    QPolygonF current = loop;
    for (int pass = 0; pass < passes; ++pass) {
        const qsizetype n = current.size();
        const QPointF* points = current.constData();
        QPolygonF next;
        next.reserve(2 * n);
        for (qsizetype j = 0; j < n; ++j) {
            const QPointF p = points[j];
            // The wrap pairs the last point with the first, which closes the loop without a
            // repeated point.
            const QPointF q = points[(j + 1) % n];
            next.append({0.75 * p.x() + 0.25 * q.x(), 0.75 * p.y() + 0.25 * q.y()});
            next.append({0.25 * p.x() + 0.75 * q.x(), 0.25 * p.y() + 0.75 * q.y()});
        }
        current = std::move(next);
    }
    return current;
}

} // namespace qb
