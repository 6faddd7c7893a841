#pragma once

#include <QColor>

namespace qb {

// The border line of a morph shape.
struct MorphBorderSide {
    QColor color = Qt::black;
    double width = 0; // 0: no border

    bool operator==(const MorphBorderSide&) const = default;
    static MorphBorderSide lerp(const MorphBorderSide& a, const MorphBorderSide& b, double t);
};

} // namespace qb
