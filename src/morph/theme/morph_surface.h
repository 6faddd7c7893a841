#pragma once

#include "toolkit/rounded_border.h"

#include <QColor>
#include <QString>

namespace qb {

// The shape, colour and elevation of a morph surface, handed down to tag and target content.
struct MorphSurfaceSpec {
    RoundedBorder shape;
    QColor color;
    double elevation = 0.0;

    MorphSurfaceSpec copyWith(RoundedBorder newShape) const { return {std::move(newShape), color, elevation}; }
    QString toString() const;

    bool operator==(const MorphSurfaceSpec&) const = default;
};

size_t qHash(const MorphSurfaceSpec& surface, size_t seed = 0) noexcept;

} // namespace qb
