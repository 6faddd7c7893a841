#pragma once

#include "toolkit/rounded_border.h"

#include <QColor>
#include <QString>

namespace qb {

// The shape, colour and elevation of a morph surface, handed down to tag and target content.
struct MorphSurface {
    RoundedBorder shape;
    QColor color;
    double elevation = 0.0;

    MorphSurface copyWith(RoundedBorder newShape) const { return {std::move(newShape), color, elevation}; }
    QString toString() const;

    bool operator==(const MorphSurface&) const = default;
};

size_t qHash(const MorphSurface& surface, size_t seed = 0) noexcept;

} // namespace qb
