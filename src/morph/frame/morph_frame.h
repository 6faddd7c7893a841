#pragma once

#include "toolkit/rounded_border.h"

#include <QColor>
#include <QRectF>

namespace qb {

// One frame of a flying surface at flight progress t: 0 at the source, 1 at the target.
struct MorphFrame {
    QRectF rect;
    RoundedBorder shape;
    double sourceOpacity = 1; // the source's ghost, gone early in the flight
    double contentOpacity = 0;
    double contentScale = 1;
    double elevation = 0;
    QColor color;
};

// The source ghost fades out over 5–30 % of the flight, the colour turns over 30–55 %, and the target
// content fades and grows in over 35–90 %; the centre follows t past either end.
MorphFrame computeMorphFrame(const QColor& sourceColor, const QRectF& sourceRect, const RoundedBorder& sourceShape,
                             double sourceElevation, const QColor& targetColor, const QRectF& targetRect,
                             const RoundedBorder& targetShape, double targetElevation, double t);

} // namespace qb
