#pragma once

#include "morph/liquid_field/morph_mass.h"

#include <QList>
#include <vector>

namespace qb {

// A cluster packed for fast evaluation: five doubles per box (centre x, centre y, half width, half height,
// radius limited to the box) in one flat array.
class FieldSampler {
public:
    FieldSampler(const QList<MorphMass>& masses, double k);

    // Signed distance of the smooth union at (x, y): negative inside, zero on the outline.
    double eval(double x, double y) const;

    qsizetype massCount() const { return qsizetype(_boxes.size() / stride); }

private:
    static constexpr size_t stride = 5;
    std::vector<double> _boxes;
    double _k;
};

} // namespace qb
