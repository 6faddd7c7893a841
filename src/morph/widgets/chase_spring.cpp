#include "morph/widgets/chase_spring.h"

#include <algorithm>

namespace qb {

namespace {

constexpr double kChaseDamping = 60;
constexpr double kChaseStep = 1.0 / 120;
constexpr double kRestDistanceSquared = 0.01;
constexpr double kRestSpeedSquared = 0.25;

double squaredLength(QPointF p)
{
    return p.x() * p.x() + p.y() * p.y();
}

} // namespace

void ChaseSpring::grab(QPointF position, QPointF velocity)
{
    _position = position;
    _velocity = velocity;
    _target = position;
    _resting = false;
}

void ChaseSpring::setTarget(QPointF target)
{
    // Exact comparison: QPointF's == is fuzzy, and a tiny move must still wake the spring.
    if (target.x() == _target.x() && target.y() == _target.y())
        return;
    _target = target;
    _resting = false;
}

bool ChaseSpring::tick(double dt)
{
    if (_resting || !(dt > 0))
        return false;
    while (dt > 0) {
        if (squaredLength(_target - _position) < kRestDistanceSquared && squaredLength(_velocity) < kRestSpeedSquared) {
            _position = _target;
            _velocity = {};
            _resting = true;
            break;
        }
        const double h = std::min(dt, kChaseStep);
        _velocity += ((_target - _position) * _stiffness - _velocity * kChaseDamping) * h;
        _position += _velocity * h;
        dt -= h;
    }
    return true;
}

} // namespace qb
