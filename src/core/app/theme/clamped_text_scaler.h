#pragma once

#include "core/app/theme/density_text_scaler.h"

#include <algorithm>

namespace qb {

// A density text scaler held at a lowest overall factor, so text never shrinks past legibility.
struct ClampedTextScaler {
    DensityTextScaler scaler;
    double minScaleFactor = 0.0;

    double scale(double fontSize) const { return std::max(scaler.scale(fontSize), minScaleFactor * fontSize); }
    double textScaleFactor() const { return std::max(scaler.textScaleFactor(), minScaleFactor); }

    bool operator==(const ClampedTextScaler&) const = default;
};

} // namespace qb
