#pragma once

#include "toolkit/rounded_border.h"

#include <QRectF>
#include <optional>

namespace qb {

// Where a flying surface is at flight progress t, and the uniform corner radii of its two ends
// (none where a shape has no single circular radius).
struct MorphFlightGeometry {
    QRectF rect;
    std::optional<double> sourceRadius;
    std::optional<double> targetRadius;
};

// t clamped to [0, 1], NaN counting as arrived.
double clampedMorphProgress(double t);

// The centre follows t unclamped (so it overshoots with the spring); the size follows t clamped.
MorphFlightGeometry morphFlightGeometry(const QRectF& sourceRect, const RoundedBorder& sourceShape,
                                        const QRectF& targetRect, const RoundedBorder& targetShape, double t);

// The shape's radius when all four corners share one circular radius, limited to half the shorter side.
std::optional<double> uniformMorphRadius(const RoundedBorder& shape, QSizeF size);

// r0 → r1 at t, kept within [0, half the rectangle's shorter side].
double morphConcentricRadius(const QRectF& rect, double r0, double r1, double t);

} // namespace qb
