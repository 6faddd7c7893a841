#pragma once

namespace qb {

// A spring integrated frame by frame with semi-implicit Euler: the new velocity moves the value. Used where
// a spring is retargeted every frame and a closed form would be rebuilt each time.
struct SpringState {
    double value = 0.0;
    double velocity = 0.0;

    // One step of h seconds towards `target`.
    void step(double target, double h, double stiffness, double damping);
    // `dt` seconds in steps of at most `maxStep`, so stiff springs stay stable at any frame rate. Throws
    // ArgumentError unless maxStep > 0.
    void advance(double target, double dt, double stiffness, double damping, double maxStep);

    bool operator==(const SpringState&) const = default;
};

} // namespace qb
