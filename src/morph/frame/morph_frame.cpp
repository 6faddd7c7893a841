/*
 * Computes what is needed to draw one frame of a flight from its two ends and the progress t. The
 * geometry comes first, because the shape depends on the current rectangle and on both end radii.
 * Opacities, scale, elevation and colour then follow clamped progress, with the fades and the
 * colour turn staggered on interval curves.
 */
#include "morph/frame/morph_frame.h"

#include "morph/frame/interval_curve.h"
#include "morph/frame/morph_flight_geometry.h"
#include "toolkit/color_math.h"

#include <cmath>

namespace qb {

namespace {

const IntervalCurve contentFadeIn{0.35, 0.9, CubicBezier::easeOut};
const IntervalCurve sourceFadeOut{0.05, 0.3, CubicBezier::easeOut};
// Linear, and starts at 0.3, just as the source's ghost is gone.
const IntervalCurve colorTurn{0.3, 0.55, std::nullopt};

// A superellipse of the given radius on every corner, its border turning from the source's to the target's.
RoundedBorder shapeFromRadius(const RoundedBorder& source, const RoundedBorder& target, double radius, double t)
{
    return {RoundedBorder::Kind::roundedSuperellipse, radius, BorderSide::lerp(source.side, target.side, t)};
}

} // namespace

MorphFrame computeMorphFrame(const QColor& sourceColor, const QRectF& sourceRect, const RoundedBorder& sourceShape,
                             double sourceElevation, const QColor& targetColor, const QRectF& targetRect,
                             const RoundedBorder& targetShape, double targetElevation, double t)
{
    const double a = clampedMorphProgress(t);
    const MorphFlightGeometry geometry = morphFlightGeometry(sourceRect, sourceShape, targetRect, targetShape, t);
    const double contentOpacity = contentFadeIn.transform(a);
    // One shared radius is possible only when both ends have a uniform one; otherwise the two
    // shapes are interpolated whole.
    const RoundedBorder shape =
        geometry.sourceRadius && geometry.targetRadius
            ? shapeFromRadius(sourceShape, targetShape,
                              morphConcentricRadius(geometry.rect, *geometry.sourceRadius, *geometry.targetRadius, a),
                              a)
            : RoundedBorder::lerp(sourceShape, targetShape, a);
    // The scale grows from 0.95 to 1 together with the content's opacity. Elevation follows a to
    // the power of 1.5 and so lags behind: at a = 0.25 only an eighth of the change is applied.
    return {geometry.rect,
            shape,
            1 - sourceFadeOut.transform(a),
            contentOpacity,
            0.95 + 0.05 * contentOpacity,
            sourceElevation + (targetElevation - sourceElevation) * a * std::sqrt(a),
            lerpColor(sourceColor, targetColor, colorTurn.transform(a))};
}

} // namespace qb
