#pragma once

#include "morph/theme/morph_surface.h"
#include "toolkit/rounded_border.h"

#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <functional>

namespace qb {

// Where a flight flies to and as what.
struct MorphTarget {
    // The target rect in the overlay's coordinates from the overlay's size and view padding; asked
    // again on every frame of the flight.
    std::function<QRectF(QSizeF overlay, QMarginsF padding)> rectBuilder;
    RoundedBorder shape;
    QColor color;
    double elevation = 0;
    // Where the target content sits inside the flying surface.
    Qt::Alignment alignment = Qt::AlignCenter;

    MorphSurface surface() const { return {shape, color, elevation}; }
};

} // namespace qb
