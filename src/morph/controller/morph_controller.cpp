/*
 * Moves one value towards 0 or 1 with a spring. Opening, closing and a change of motion in
 * mid-flight go through _retarget, which builds a new simulation from the current value and
 * restarts the ticker. Each tick samples that simulation at the elapsed time until it is done, and
 * _settle then puts the value exactly on the target.
 */
#include "morph/controller/morph_controller.h"

#include "toolkit/ticker.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double handoffValue = 0.001;

} // namespace

MorphController::MorphController(std::function<void()> onHandoff, QObject* parent)
    : QObject(parent), _onHandoff(std::move(onHandoff)), _ticker(new Ticker(this))
{
    connect(_ticker, &Ticker::tick, this, &MorphController::_tick);
}

double MorphController::progress() const
{
    // NaN is caught first because std::clamp would pass it through.
    return std::isnan(_value) ? 1.0 : std::clamp(_value, 0.0, 1.0);
}

bool MorphController::isAnimating() const
{
    return _ticker->state() == QAbstractAnimation::Running;
}

const MorphMotion& MorphController::effectiveMotion() const
{
    return _disableAnimations ? MorphMotion::instant() : MorphMotion::normal();
}

void MorphController::setDisableAnimations(bool disable)
{
    if (disable == _disableAnimations)
        return;
    _disableAnimations = disable;
    // At rest nothing is restarted; the next open or close uses the new motion.
    if (isAnimating())
        _retarget(_target, _velocity);
}

void MorphController::open()
{
    _handedOff = false;
    _retarget(1, _velocity);
}

void MorphController::close(std::optional<double> velocity)
{
    const double v = velocity ? *velocity : isAnimating() ? _velocity : effectiveMotion().closeVelocity;
    _retarget(0, v);
}

void MorphController::stop()
{
    _ticker->stop();
    _simulation.reset();
}

void MorphController::dispose()
{
    stop();
    _onHandoff = {};
    disconnect(this, nullptr, nullptr, nullptr);
}

void MorphController::_retarget(double target, double velocity)
{
    _target = target;
    _velocity = velocity;
    const MorphMotion& motion = effectiveMotion();
    _spring = (target >= 1 ? motion.openSpring : motion.closeSpring).description();
    _simulation.emplace(_spring, _value, target, velocity);
    // A new simulation starts at time 0, so the ticker's elapsed time has to start over with it.
    _ticker->stop();
    if (_simulation->isDone(0))
        _settle();
    else
        _ticker->start();
    // Comes after a possible _settle, so listeners of a spring that is done at once already read
    // the final value.
    Q_EMIT changed();
}

void MorphController::_tick(std::chrono::milliseconds elapsed)
{
    if (!_simulation)
        return;
    const double s = double(elapsed.count()) / 1000.0;
    _value = _simulation->x(s);
    _velocity = _simulation->dx(s);
    _maybeHandoff();
    if (_simulation->isDone(s)) {
        _ticker->stop();
        _settle();
    }
    Q_EMIT changed();
}

void MorphController::_maybeHandoff()
{
    if (_target != 0 || _handedOff || _value > handoffValue)
        return;
    // Set before the callback, so that a call back into the controller cannot hand off the same
    // close twice.
    _handedOff = true;
    if (_onHandoff)
        _onHandoff();
}

void MorphController::_settle()
{
    _value = _target;
    _velocity = 0;
    if (_target == 0 && !_handedOff) {
        _handedOff = true;
        if (_onHandoff)
            _onHandoff();
    }
}

} // namespace qb
