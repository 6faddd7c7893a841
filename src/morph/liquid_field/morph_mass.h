#pragma once

#include <QRectF>
#include <span>

namespace qb {

// One mass of a liquid field: a rounded box. Its radius is kept as given; the sampler limits it to the
// box, while the signature keeps the given value.
struct MorphMass {
    QRectF rect;
    double radius = 0;

    QRectF bounds() const { return rect; }
    bool operator==(const MorphMass&) const = default;
};

// The six numbers that identify a mass (kind, left, top, width, height, radius), written into `out` from
// `index`; returns the index after them.
qsizetype liquidMassSignature(const MorphMass& mass, std::span<double> out, qsizetype index);

inline constexpr qsizetype liquidMassSignatureSize = 6;

} // namespace qb
