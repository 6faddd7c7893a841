#include "toolkit/spring_state.h"

#include "json/argument_error.h"

#include <algorithm>

namespace qb {

void SpringState::step(double target, double h, double stiffness, double damping)
{
    velocity += (-stiffness * (value - target) - damping * velocity) * h;
    value += velocity * h;
}

void SpringState::advance(double target, double dt, double stiffness, double damping, double maxStep)
{
    // A step that is not positive would never use up `dt`.
    if (!(maxStep > 0))
        throw ArgumentError(QStringLiteral("maxStep"), QStringLiteral("Must be greater than zero"));
    while (dt > 0) {
        const double h = std::min(dt, maxStep);
        step(target, h, stiffness, damping);
        dt -= h;
    }
}

} // namespace qb
