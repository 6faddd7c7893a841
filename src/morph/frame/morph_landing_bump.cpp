/*
 * Turns an impact axis and the controller's value into an offset and two scales, and applies them
 * to a rectangle about its shifted centre.
 */
#include "morph/frame/morph_landing_bump.h"

#include <cmath>

namespace qb {

namespace {
constexpr double pieceBumpDistance = 140;
constexpr double pieceBumpAmount = 0.6;
} // namespace

MorphLandingBump morphLandingBump(QPointF axis, double distance, double amount, double value)
{
    double length = std::hypot(axis.x(), axis.y());
    if (length < 1) {
        axis = {0, 1};
        length = 1;
    }
    const bool vertical = std::abs(axis.y()) >= std::abs(axis.x());
    const QPointF offset = axis / length * (-value * distance);
    const double b = amount * value;
    // With amount 0.6 and value 0.5, b is 0.3, the stretch 1.3 and the squash 0.865; a negative
    // value shortens along the axis and widens across it.
    const double stretch = 1 + b;
    const double squash = 1 - 0.45 * b;
    return vertical ? MorphLandingBump{offset, squash, stretch} : MorphLandingBump{offset, stretch, squash};
}

QRectF morphBumpedRect(const QRectF& rect, QPointF axis, double value)
{
    const MorphLandingBump bump = morphLandingBump(axis, pieceBumpDistance, pieceBumpAmount, value);
    const QPointF centre = rect.center() + bump.offset;
    const double width = rect.width() * bump.scaleX;
    const double height = rect.height() * bump.scaleY;
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

} // namespace qb
