#include "toolkit/spring_simulation.h"

#include <cmath>

namespace qb {

SpringSimulation::SpringSimulation(SpringDescription spring, double start, double end, double velocity,
                                   Tolerance tolerance)
    : _end(end), _tolerance(tolerance)
{
    const double m = spring.mass;
    const double k = spring.stiffness;
    const double c = spring.damping;
    const double x0 = start - end;
    const double cmk = c * c - 4.0 * m * k;
    // A ratio of exactly 1 computed through a square root lands a rounding error away from zero.
    const double scale = c * c + 4.0 * m * k;
    if (std::abs(cmk) <= 1e-12 * scale) {
        _kind = Kind::critical;
        _r1 = -c / (2.0 * m);
        _c1 = x0;
        _c2 = velocity - _r1 * x0;
    } else if (cmk > 0) {
        _kind = Kind::over;
        _r1 = (-c - std::sqrt(cmk)) / (2.0 * m);
        _r2 = (-c + std::sqrt(cmk)) / (2.0 * m);
        _c2 = (velocity - _r1 * x0) / (_r2 - _r1);
        _c1 = x0 - _c2;
    } else {
        _kind = Kind::under;
        _w = std::sqrt(-cmk) / (2.0 * m);
        _r1 = -c / (2.0 * m);
        _c1 = x0;
        _c2 = (velocity - _r1 * x0) / _w;
    }
}

double SpringSimulation::x(double t) const
{
    switch (_kind) {
    case Kind::critical:
        return _end + (_c1 + _c2 * t) * std::exp(_r1 * t);
    case Kind::over:
        return _end + _c1 * std::exp(_r1 * t) + _c2 * std::exp(_r2 * t);
    case Kind::under:
        return _end + std::exp(_r1 * t) * (_c1 * std::cos(_w * t) + _c2 * std::sin(_w * t));
    }
    return _end;
}

double SpringSimulation::dx(double t) const
{
    switch (_kind) {
    case Kind::critical: {
        const double power = std::exp(_r1 * t);
        return _r1 * (_c1 + _c2 * t) * power + _c2 * power;
    }
    case Kind::over:
        return _c1 * _r1 * std::exp(_r1 * t) + _c2 * _r2 * std::exp(_r2 * t);
    case Kind::under: {
        const double power = std::exp(_r1 * t);
        const double cosine = std::cos(_w * t);
        const double sine = std::sin(_w * t);
        return power * (_c2 * _w * cosine - _c1 * _w * sine) + _r1 * power * (_c2 * sine + _c1 * cosine);
    }
    }
    return 0.0;
}

bool SpringSimulation::isDone(double t) const
{
    return std::abs(x(t) - _end) < _tolerance.distance && std::abs(dx(t)) < _tolerance.velocity;
}

} // namespace qb
