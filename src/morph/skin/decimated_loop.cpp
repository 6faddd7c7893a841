#include "morph/skin/decimated_loop.h"

namespace qb {

namespace {

// Whether the chord from `a` to `b` is at most `chord` long and passes within `tolerance` of every point
// from `between` to `end`, each lying across it. In squares: no root is taken.
bool spans(QPointF a, QPointF b, const QPointF* between, const QPointF* end, double chord, double tolerance)
{
    const QPointF d = b - a;
    const double squared = QPointF::dotProduct(d, d);
    if (squared > chord * chord)
        return false;
    for (const QPointF* p = between; p != end; ++p) {
        const QPointF off = *p - a;
        const double along = QPointF::dotProduct(off, d);
        const double across = off.x() * d.y() - off.y() * d.x();
        if (along < 0 || along > squared || across * across > tolerance * tolerance * squared)
            return false;
    }
    return true;
}

} // namespace

QPolygonF decimatedLoop(const QPolygonF& loop, double chord, double tolerance)
{
    const qsizetype n = loop.size();
    if (n < 4)
        return loop;
    const QPointF* points = loop.constData();
    QPolygonF kept;
    kept.reserve(n);
    kept.append(points[0]);
    qsizetype anchor = 0;
    // A point stays when the chord from the last kept point cannot reach the one after it; the last chord
    // closes the loop at its first point.
    for (qsizetype i = 1; i < n; ++i) {
        if (!spans(points[anchor], points[(i + 1) % n], points + anchor + 1, points + i + 1, chord, tolerance)) {
            kept.append(points[i]);
            anchor = i;
        }
    }
    return kept;
}

} // namespace qb
