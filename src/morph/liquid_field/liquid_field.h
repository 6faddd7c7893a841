#pragma once

#include "morph/liquid_field/morph_mass.h"

#include <QList>

namespace qb {

// The input of one trace. Mass order matters: the smooth union is evaluated in this order.
struct LiquidField {
    QList<MorphMass> masses;
    double k = 0; // blend radius of the smooth union
};

} // namespace qb
