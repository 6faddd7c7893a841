/*
 * Builds shapes with the same circular radius on all four corners, and interpolates between two
 * shapes corner by corner.
 */
#include "morph/frame/morph_shape.h"

namespace qb {

namespace {

double lerpDouble(double a, double b, double t)
{
    return a * (1 - t) + b * t;
}

QSizeF lerpRadius(QSizeF a, QSizeF b, double t)
{
    return {lerpDouble(a.width(), b.width(), t), lerpDouble(a.height(), b.height(), t)};
}

MorphShape uniform(MorphShape::Kind kind, double radius, MorphBorderSide side)
{
    const QSizeF corner(radius, radius);
    return {kind, corner, corner, corner, corner, side};
}

} // namespace

MorphShape MorphShape::roundedRectangle(double radius, MorphBorderSide side)
{
    return uniform(Kind::roundedRectangle, radius, side);
}

MorphShape MorphShape::roundedSuperellipse(double radius, MorphBorderSide side)
{
    return uniform(Kind::roundedSuperellipse, radius, side);
}

MorphShape MorphShape::lerp(const MorphShape& a, const MorphShape& b, double t)
{
    // The exact ends skip the arithmetic and come back unchanged, so they still compare equal to a
    // or b.
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    // At t = 0.5 the kind is already b's. Since t is not clamped here, radii carry on past the
    // ends when it leaves 0 to 1: going from 10 to 20, t = 1.1 gives 21.
    return {t < 0.5 ? a.kind : b.kind,
            lerpRadius(a.topLeft, b.topLeft, t),
            lerpRadius(a.topRight, b.topRight, t),
            lerpRadius(a.bottomRight, b.bottomRight, t),
            lerpRadius(a.bottomLeft, b.bottomLeft, t),
            MorphBorderSide::lerp(a.side, b.side, t)};
}

} // namespace qb
