#pragma once

#include "morph/frame/morph_border_side.h"

#include <QSizeF>

namespace qb {

// The outline of a morph surface: a rounded rectangle (flight tags) or a rounded superellipse (targets),
// with an elliptical radius per corner and a border side.
struct MorphShape {
    enum class Kind { roundedRectangle, roundedSuperellipse };

    Kind kind = Kind::roundedRectangle;
    // Corner radii (x, y), for left-to-right layout.
    QSizeF topLeft;
    QSizeF topRight;
    QSizeF bottomRight;
    QSizeF bottomLeft;
    MorphBorderSide side;

    bool operator==(const MorphShape&) const = default;

    static MorphShape roundedRectangle(double radius, MorphBorderSide side = {});
    static MorphShape roundedSuperellipse(double radius, MorphBorderSide side = {});

    // Radii and sides interpolate corner by corner; between two kinds the shape switches kind halfway.
    static MorphShape lerp(const MorphShape& a, const MorphShape& b, double t);
};

} // namespace qb
