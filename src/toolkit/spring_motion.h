#pragma once

#include "toolkit/spring_description.h"
#include "toolkit/spring_simulation.h"

#include <chrono>

namespace qb {

// A spring described the way designers think of it: how long it takes to settle, perceptually, and how
// much it overshoots.
struct SpringMotion {
    // A motion made without values is still a spring: the common half-second settle.
    std::chrono::milliseconds duration{500};
    double bounce = 0.0;
    Tolerance tolerance{};
    // Whether a finished simulation jumps to its end value.
    bool snapToEnd = false;

    // Throws ArgumentError for a duration ≤ 0 or a bounce ≤ −1.
    SpringDescription description() const;

    // Two motions are the same spring when they derive the same mass, stiffness and damping.
    bool operator==(const SpringMotion& other) const { return description() == other.description(); }
};

size_t qHash(const SpringMotion& motion, size_t seed = 0);

} // namespace qb
