#include "toolkit/rounded_superellipse.h"

#include "toolkit/angles.h"
#include "toolkit/recently_made.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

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
struct SquircleCorner {
    double radius, smooth, p, a, b, c, d, arc;

    SquircleCorner(double r, double budget)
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
// points into the rectangle; `start` is where the corner leaves the straight edge. The corner is drawn
// for its larger radius and stretched by `stretch` (along, across) down to the two radii.
void addCorner(QPainterPath& path, const SquircleCorner& k, QPointF start, QPointF along, QPointF across,
               QPointF stretch)
{
    const QPointF alongStep = along * stretch.x(), acrossStep = across * stretch.y();
    auto at = [&](double u, double v) { return start + alongStep * u + acrossStep * v; };
    path.cubicTo(at(k.a, 0), at(k.a + k.b, 0), at(k.a + k.b + k.c, k.d));
    const QPointF center = at(k.p - k.radius, k.radius);
    const QPointF arcStart = at(k.a + k.b + k.c, k.d);
    // The arc's radii on screen, and the arc's start as the parameter angle of that ellipse.
    const QPointF radii(std::abs(alongStep.x() + acrossStep.x()) * k.radius,
                        std::abs(alongStep.y() + acrossStep.y()) * k.radius);
    const double startAngle =
        std::atan2((arcStart.y() - center.y()) / radii.y(), (arcStart.x() - center.x()) / radii.x());
    const QRectF box(center.x() - radii.x(), center.y() - radii.y(), 2 * radii.x(), 2 * radii.y());
    const double sweep = radians(90.0 * (1.0 - k.smooth));
    path.arcTo(box, toQtDegrees(startAngle), toQtDegrees(sweep));
    const double u = k.a + k.b + k.c + k.arc;
    const double v = k.d + k.arc;
    path.cubicTo(at(u + k.d, v + k.c), at(u + k.d, v + k.b + k.c), at(k.p, k.p));
}

// One corner as it is placed: its shape for the larger radius, the stretch to its own radii, and how far
// it reaches along the first and the second edge it touches.
struct PlacedCorner {
    std::optional<SquircleCorner> shape; // none: a sharp corner
    QPointF stretch;
    double first = 0, second = 0;

    // `first` is the radius along the edge the outline arrives on, `second` along the one it leaves on.
    PlacedCorner(double firstRadius, double secondRadius, double budget)
    {
        const double r1 = std::min(firstRadius, budget), r2 = std::min(secondRadius, budget);
        const double r = std::max(r1, r2);
        if (r1 <= 0.0 || r2 <= 0.0)
            return;
        shape.emplace(r, budget);
        stretch = {r1 / r, r2 / r};
        first = shape->p * stretch.x();
        second = shape->p * stretch.y();
    }

    // A sharp corner starts at the corner point itself.
    void add(QPainterPath& path, QPointF start, QPointF along, QPointF across) const
    {
        if (shape)
            addCorner(path, *shape, start, along, across, stretch);
        else
            path.lineTo(start);
    }
};

QPainterPath traced(const QRectF& rect, const BorderRadius& radius)
{
    QPainterPath path;
    const double budget = std::min(rect.width(), rect.height()) / 2.0;
    const double l = rect.left(), t = rect.top(), rr = rect.right(), b = rect.bottom();
    // Clockwise from the top edge: each corner arrives along one edge and leaves along the next.
    const PlacedCorner topRight(radius.topRight.x, radius.topRight.y, budget);
    const PlacedCorner bottomRight(radius.bottomRight.y, radius.bottomRight.x, budget);
    const PlacedCorner bottomLeft(radius.bottomLeft.x, radius.bottomLeft.y, budget);
    const PlacedCorner topLeft(radius.topLeft.y, radius.topLeft.x, budget);
    if (!topRight.shape && !bottomRight.shape && !bottomLeft.shape && !topLeft.shape) {
        path.addRect(rect);
        return path;
    }
    path.moveTo(l + topLeft.second, t);
    path.lineTo(rr - topRight.first, t);
    topRight.add(path, {rr - topRight.first, t}, {1, 0}, {0, 1});
    path.lineTo(rr, b - bottomRight.first);
    bottomRight.add(path, {rr, b - bottomRight.first}, {0, 1}, {-1, 0});
    path.lineTo(l + bottomLeft.first, b);
    bottomLeft.add(path, {l + bottomLeft.first, b}, {-1, 0}, {0, -1});
    path.lineTo(l, t + topLeft.first);
    topLeft.add(path, {l, t + topLeft.first}, {0, -1}, {1, 0});
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath roundedSuperellipse(const QRectF& rect, const BorderRadius& radius)
{
    // The rows of a list paint the same few shapes on every frame: the last few are kept, per thread,
    // rather than traced again.
    thread_local RecentlyMade<std::pair<QRectF, BorderRadius>, QPainterPath, 8> kept;
    return kept.at({rect, radius}, [&] { return traced(rect, radius); });
}

} // namespace qb
