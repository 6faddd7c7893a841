/*
 * Packs masses into a flat array of boxes and evaluates the smooth union of their distances at a
 * point. The first box seeds the field and the others are blended in one at a time, so the result
 * can depend on their order.
 */
#include "morph/liquid_field/field_sampler.h"

#include <cmath>
#include <limits>

namespace qb {

FieldSampler::FieldSampler(const QList<MorphMass>& masses, double k) : _k(k)
{
    _boxes.reserve(size_t(masses.size()) * stride);
    for (const MorphMass& mass : masses) {
        const double halfWidth = mass.rect.width() * 0.5;
        const double halfHeight = mass.rect.height() * 0.5;
        _boxes.push_back(mass.rect.left() + halfWidth);
        _boxes.push_back(mass.rect.top() + halfHeight);
        _boxes.push_back(halfWidth);
        _boxes.push_back(halfHeight);
        // A radius above half the shorter side would make the inner box used for the distance
        // negative in size.
        _boxes.push_back(std::min(mass.radius, std::min(halfWidth, halfHeight)));
    }
}

namespace {

// Measures to the box shrunk by its radius, then subtracts the radius; the last term handles
// points inside the shrunk box. For a 20 by 10 box at the origin with radius 2, the point (13, 0)
// gives qx = 5 and qy = -3, so the distance is 5 - 2 = 3.
inline double roundedBoxDistance(const double* box, double x, double y)
{
    const double r = box[4];
    const double qx = std::abs(x - box[0]) - box[2] + r;
    const double qy = std::abs(y - box[1]) - box[3] + r;
    const double ox = std::max(qx, 0.0);
    const double oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) - r + std::min(std::max(qx, qy), 0.0);
}

} // namespace

double FieldSampler::eval(double x, double y) const
{
    const double* box = _boxes.data();
    const double* end = box + _boxes.size();
    if (box == end)
        return std::numeric_limits<double>::quiet_NaN();
    double field = roundedBoxDistance(box, x, y);
    for (box += stride; box != end; box += stride) {
        const double d = roundedBoxDistance(box, x, y);
        // The plain minimum below covers k = 0, which would otherwise divide by zero.
        if (_k > 0) {
            // Polynomial smooth minimum: blends the outlines within k of each other.
            const double h = std::clamp(0.5 + 0.5 * (d - field) / _k, 0.0, 1.0);
            // With k = 8 and both distances at 3, h is 0.5 and the field drops to 1, which lets
            // nearby masses bridge a gap. Once the distances differ by k or more, h reaches 0 or 1
            // and the smaller one remains.
            field = d * (1 - h) + field * h - _k * h * (1 - h);
        } else {
            field = std::min(field, d);
        }
    }
    return field;
}

} // namespace qb
