/*
 * Places a flying rectangle between its two ends and works out corner radii that fit it. The
 * centre takes raw progress, so a spring can carry it past the target, while the size takes
 * clamped progress and stays between the two ends' sizes.
 */
#include "morph/frame/morph_flight_geometry.h"

#include <cmath>

namespace qb {

double clampedMorphProgress(double t)
{
    return std::isnan(t) ? 1.0 : std::clamp(t, 0.0, 1.0);
}

MorphFlightGeometry morphFlightGeometry(const QRectF& sourceRect, const RoundedBorder& sourceShape,
                                        const QRectF& targetRect, const RoundedBorder& targetShape, double t)
{
    const double a = clampedMorphProgress(t);
    const QPointF centre = sourceRect.center() + (targetRect.center() - sourceRect.center()) * t;
    const double width = std::max(0.0, sourceRect.width() + (targetRect.width() - sourceRect.width()) * a);
    const double height = std::max(0.0, sourceRect.height() + (targetRect.height() - sourceRect.height()) * a);
    return {QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height),
            uniformMorphRadius(sourceShape, sourceRect.size()), uniformMorphRadius(targetShape, targetRect.size())};
}

std::optional<double> uniformMorphRadius(const RoundedBorder& shape, QSizeF size)
{
    const std::optional<qreal> radius = shape.radius.uniform();
    if (!radius)
        return std::nullopt;
    // A 40 by 20 shape with radius 30 gets 10, the most its shorter side can hold.
    return std::min(*radius, std::min(size.width(), size.height()) / 2);
}

// With r0 = 10, r1 = 30 and t = 0.5 on a 100 by 30 rectangle, the interpolated 20 is cut to 15.
double morphConcentricRadius(const QRectF& rect, double r0, double r1, double t)
{
    const double v = r0 + (r1 - r0) * t;
    const double halfSide = std::min(rect.width(), rect.height()) / 2;
    if (v < 0)
        return 0;
    if (std::isnan(v) || v > halfSide)
        return halfSide;
    return v;
}

} // namespace qb
