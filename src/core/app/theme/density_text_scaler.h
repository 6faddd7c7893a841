#pragma once

#include "toolkit/text_scaler.h"

namespace qb {

// The system's text scale with the density's text factor on top.
struct DensityTextScaler {
    TextScaler base;
    double factor = 1.0;

    double scale(double fontSize) const { return base.scale(fontSize) * factor; }
    double textScaleFactor() const { return base.factor * factor; }
    // "DensityTextScaler(linear (1.0x) x 0.9)"
    QString toString() const;

    bool operator==(const DensityTextScaler&) const = default;
};

size_t qHash(const DensityTextScaler& scaler, size_t seed = 0) noexcept;

} // namespace qb
