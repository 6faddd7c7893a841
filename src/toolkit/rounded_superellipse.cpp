#include "toolkit/rounded_superellipse.h"

#include "toolkit/angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

// How far the easing reaches into the straight edge, as a fraction of the radius (iOS-like continuity).
constexpr double smoothing = 0.6;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The lengths of one corner along its first edge: the cubic a, b, c, d handles, the arc's chord and the
// corner's whole extent p along each edge.
struct Corner {
    double radius, smooth, p, a, b, c, d, arc;

    Corner(double r, double budget)
    {
        radius = r;
        smooth = std::min(smoothing, budget / r - 1.0);
        p = std::min((1.0 + smooth) * r, budget);
        const double arcDegrees = 90.0 * (1.0 - smooth);
        arc = std::sin(radians(arcDegrees / 2.0)) * r * std::sqrt(2.0);
        const double alpha = (90.0 - arcDegrees) / 2.0;
        const double p3ToP4 = r * std::tan(radians(alpha / 2.0));
        const double beta = 45.0 * smooth;
        c = p3ToP4 * std::cos(radians(beta));
        d = c * std::tan(radians(beta));
        b = (p - arc - c - d) / 3.0;
        a = 2.0 * b;
    }
};

// Draws one corner in a frame whose `along` axis runs with the outline (clockwise) and whose `across` axis
// points into the rectangle; `start` is where the corner leaves the straight edge.
void addCorner(QPainterPath& path, const Corner& k, QPointF start, QPointF along, QPointF across)
{
    auto at = [&](double u, double v) { return start + along * u + across * v; };
    path.cubicTo(at(k.a, 0), at(k.a + k.b, 0), at(k.a + k.b + k.c, k.d));
    const QPointF center = at(k.p - k.radius, k.radius);
    const QPointF arcStart = at(k.a + k.b + k.c, k.d);
    const double startAngle = std::atan2(arcStart.y() - center.y(), arcStart.x() - center.x());
    const QRectF box(center.x() - k.radius, center.y() - k.radius, 2 * k.radius, 2 * k.radius);
    const double sweep = radians(90.0 * (1.0 - k.smooth));
    path.arcTo(box, toQtDegrees(startAngle), toQtDegrees(sweep));
    const double u = k.a + k.b + k.c + k.arc;
    const double v = k.d + k.arc;
    path.cubicTo(at(u + k.d, v + k.c), at(u + k.d, v + k.b + k.c), at(k.p, k.p));
}

} // namespace

QPainterPath roundedSuperellipse(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const double budget = std::min(rect.width(), rect.height()) / 2.0;
    const double r = std::min<double>(radius, budget);
    if (r <= 0.0) {
        path.addRect(rect);
        return path;
    }
    const Corner k(r, budget);
    const double l = rect.left(), t = rect.top(), rr = rect.right(), b = rect.bottom();
    path.moveTo(l + k.p, t);
    path.lineTo(rr - k.p, t);
    addCorner(path, k, {rr - k.p, t}, {1, 0}, {0, 1});
    path.lineTo(rr, b - k.p);
    addCorner(path, k, {rr, b - k.p}, {0, 1}, {-1, 0});
    path.lineTo(l + k.p, b);
    addCorner(path, k, {l + k.p, b}, {-1, 0}, {0, -1});
    path.lineTo(l, t + k.p);
    addCorner(path, k, {l, t + k.p}, {0, -1}, {1, 0});
    path.closeSubpath();
    return path;
}

} // namespace qb
