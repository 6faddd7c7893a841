#include "morph/liquid_field/morph_mass.h"

namespace qb {

namespace {
// Box masses are the only kind; the kind still leads the numbers so another kind could never collide.
constexpr double boxKind = 0;
} // namespace

qsizetype liquidMassSignature(const MorphMass& mass, std::span<double> out, qsizetype index)
{
    out[index] = boxKind;
    out[index + 1] = mass.rect.left();
    out[index + 2] = mass.rect.top();
    out[index + 3] = mass.rect.width();
    out[index + 4] = mass.rect.height();
    out[index + 5] = mass.radius;
    return index + liquidMassSignatureSize;
}

} // namespace qb
