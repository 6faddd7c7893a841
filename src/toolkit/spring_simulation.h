#pragma once

#include "toolkit/spring_description.h"

namespace qb {

// How close to its end a simulation must come to count as done.
struct Tolerance {
    double distance = 1e-3;
    double time = 1e-3;
    double velocity = 1e-3;

    bool operator==(const Tolerance&) const = default;
};

// The closed-form motion of a damped spring from a start value and velocity towards an end value
// (critically, under- or over-damped as the spring's ratio says). x(t) is never snapped to the end.
class SpringSimulation {
public:
    SpringSimulation(SpringDescription spring, double start, double end, double velocity, Tolerance tolerance = {});

    // t in seconds since the start.
    double x(double t) const;
    double dx(double t) const;
    // Within the distance tolerance of the end and slower than the velocity tolerance.
    bool isDone(double t) const;

private:
    enum class Kind { critical, under, over };
    double _end;
    Tolerance _tolerance;
    Kind _kind;
    double _r1 = 0, _r2 = 0, _c1 = 0, _c2 = 0, _w = 0;
};

} // namespace qb
