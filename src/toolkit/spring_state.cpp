#include "toolkit/spring_state.h"

#include <algorithm>

namespace qb {

void SpringState::step(double target, double h, double stiffness, double damping)
{
    velocity += (-stiffness * (value - target) - damping * velocity) * h;
    value += velocity * h;
}

void SpringState::advance(double target, double dt, double stiffness, double damping, double maxStep)
{
    while (dt > 0) {
        const double h = std::min(dt, maxStep);
        step(target, h, stiffness, damping);
        dt -= h;
    }
}

} // namespace qb
