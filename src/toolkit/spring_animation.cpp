#include "toolkit/spring_animation.h"

#include "platform/motion_settings.h"

namespace qb {

SpringAnimation::SpringAnimation(SpringDescription spring, double value, Tolerance tolerance, QObject* parent)
    : QObject(parent), _spring(spring), _tolerance(tolerance), _value(value), _target(value)
{
    connect(&_ticker, &Ticker::tick, this, &SpringAnimation::onTick);
    connect(&MotionSettings::current(), &MotionSettings::disableAnimationsChanged, this, [this](bool disable) {
        if (disable && isAnimating())
            jumpToTarget();
    });
}

void SpringAnimation::animateTo(double target, double velocity)
{
    _target = target;
    if (MotionSettings::current().disableAnimations()) {
        jumpToTarget();
        return;
    }
    _simulation.emplace(_spring, _value, target, velocity, _tolerance);
    _velocity = velocity;
    if (isAnimating()) {
        // The new simulation takes over at the last frame, where value and velocity were taken.
        _startMs = _frameMs;
        return;
    }
    // A new run of the ticker counts from zero and ticks at once.
    _startMs = _frameMs = 0;
    _ticker.start();
}

void SpringAnimation::setValue(double value)
{
    stop();
    _target = value;
    place(value, 0.0);
}

void SpringAnimation::stop()
{
    _ticker.stop();
    _simulation.reset();
    _velocity = 0.0;
}

void SpringAnimation::onTick(std::chrono::milliseconds elapsed)
{
    _frameMs = elapsed.count();
    const double t = double(_frameMs - _startMs) / 1000.0;
    if (_simulation->isDone(t)) {
        jumpToTarget();
        return;
    }
    place(_simulation->x(t), _simulation->dx(t));
}

void SpringAnimation::jumpToTarget()
{
    stop();
    place(_target, 0.0);
    Q_EMIT settled();
}

void SpringAnimation::place(double value, double velocity)
{
    _velocity = velocity;
    if (value == _value)
        return;
    _value = value;
    Q_EMIT valueChanged(value);
}

} // namespace qb
