/*
 * Computes with corner radii by laying the four corners out as an array, treating each alike and
 * building a new value from the result; the original is never changed.
 */
#include "toolkit/border_radius.h"

#include "toolkit/number_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <array>

namespace qb {

namespace {

using Corner = BorderRadius::Corner;

std::array<Corner, 4> corners(const BorderRadius& r)
{
    // Clockwise from the top left, the order of the four-corner constructor that `fromCorners`
    // calls; the two must agree.
    return {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft};
}

BorderRadius fromCorners(const std::array<Corner, 4>& c)
{
    return {c[0], c[1], c[2], c[3]};
}

QString cornerText(const Corner& c)
{
    return c.isCircular() ? QStringLiteral("Radius.circular(%1)").arg(numberText(c.x))
                          : QStringLiteral("Radius.elliptical(%1, %2)").arg(numberText(c.x), numberText(c.y));
}

} // namespace

std::optional<qreal> BorderRadius::uniform() const
{
    // Once the top left corner is circular, equality with it proves the others circular too.
    if (!topLeft.isCircular() || topRight != topLeft || bottomRight != topLeft || bottomLeft != topLeft)
        return std::nullopt;
    return topLeft.x;
}

BorderRadius BorderRadius::fitted(QSizeF size) const
{
    // Each side holds the two corners at its ends; the tightest side decides for all, so shapes keep
    // their proportions.
    qreal scale = 1;
    const auto fit = [&scale](qreal length, qreal a, qreal b) {
        // For a length of 0 or more this holds only when the sum is above 0, so the division never
        // meets a zero divisor.
        if (a + b > length)
            scale = std::min(scale, length / (a + b));
    };
    // A radius of 30 in a size of 100 by 40 fits across, as 60 is below 100, but not down: 40 / 60
    // scales every radius to 20.
    fit(size.width(), topLeft.x, topRight.x);
    fit(size.width(), bottomLeft.x, bottomRight.x);
    fit(size.height(), topLeft.y, bottomLeft.y);
    fit(size.height(), topRight.y, bottomRight.y);
    std::array<Corner, 4> c = corners(*this);
    for (Corner& corner : c)
        corner = {std::max<qreal>(0, corner.x * scale), std::max<qreal>(0, corner.y * scale)};
    return fromCorners(c);
}

BorderRadius BorderRadius::deflated(qreal delta) const
{
    std::array<Corner, 4> c = corners(*this);
    // x and y are cut separately: a corner of 16 by 8 less 10 becomes 6 by 0. A negative delta
    // enlarges the radii.
    for (Corner& corner : c)
        corner = {std::max<qreal>(0, corner.x - delta), std::max<qreal>(0, corner.y - delta)};
    return fromCorners(c);
}

BorderRadius BorderRadius::lerp(const BorderRadius& a, const BorderRadius& b, double t)
{
    const std::array<Corner, 4> from = corners(a), to = corners(b);
    std::array<Corner, 4> c;
    // `t` is not clamped, so a value outside 0 to 1 runs past the ends and can give negative
    // radii.
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = {from[i].x + (to[i].x - from[i].x) * t, from[i].y + (to[i].y - from[i].y) * t};
    return fromCorners(c);
}

QString BorderRadius::toString() const
{
    if (const std::optional<qreal> r = uniform())
        return numberText(*r);
    return QStringLiteral("BorderRadius.only(topLeft: %1, topRight: %2, bottomRight: %3, bottomLeft: %4)")
        .arg(cornerText(topLeft), cornerText(topRight), cornerText(bottomRight), cornerText(bottomLeft));
}

size_t qHash(const BorderRadius& radius, size_t seed) noexcept
{
    // Takes in the same eight radii that equality compares, so equal values hash alike.
    return qHashMulti(seed, radius.topLeft.x, radius.topLeft.y, radius.topRight.x, radius.topRight.y,
                      radius.bottomRight.x, radius.bottomRight.y, radius.bottomLeft.x, radius.bottomLeft.y);
}

} // namespace qb
