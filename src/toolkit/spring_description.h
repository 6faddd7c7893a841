#pragma once

#include <chrono>

namespace qb {

// A damped harmonic oscillator: mass, stiffness and damping.
struct SpringDescription {
    double mass = 1.0;
    double stiffness = 0.0;
    double damping = 0.0;

    // damping = ratio × 2√(mass·stiffness); 1 is critical.
    static SpringDescription withDampingRatio(double mass, double stiffness, double ratio);
    // A spring of mass 1 from a perceptual duration d and a bounce b: stiffness 4π²/d², damping ratio 1 − b
    // for b > 0 and 1/(1 + b) otherwise. Throws ArgumentError unless d > 0 and b > −1.
    static SpringDescription fromDurationAndBounce(std::chrono::duration<double> duration, double bounce);

    double dampingRatio() const;

    bool operator==(const SpringDescription&) const = default;
};

} // namespace qb
