#include "morph/widgets/morph_pill_host.h"

#include "toolkit/cubic_bezier.h"
#include "toolkit/ticker.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double kDragThreshold = 4;
constexpr double kCarryThreshold = 16;
constexpr double kSubStep = 1.0 / 240;
constexpr double kFarAway = 1000000;

constexpr double kPositionStiffness = 280;
constexpr double kPositionDamping = 31.4;
constexpr double kLiftXDamping = 19;
constexpr double kLiftYDamping = 22.1;
constexpr double kSwellStiffness = 1000;
constexpr double kSwellDamping = 63.245553203367585;
constexpr double kStretchStiffness = 300;
constexpr double kStretchDamping = 34.64101615137755;

constexpr double kDragLag = 0.05;      // seconds
constexpr double kDirectionLag = 0.25; // seconds
constexpr double kLowerFrom = 0.92;    // of the travel
constexpr double kMaxShift = 4;

double _signOf(double difference)
{
    if (std::abs(difference) < 1e-6)
        return 0;
    return difference > 0 ? 1 : -1;
}

} // namespace

MorphPillHost::MorphPillHost(Centre hitCenter, Centre snapCenter, OnTarget onTarget, QObject* parent)
    : QObject(parent), _hitCenter(std::move(hitCenter)), _snapCenter(std::move(snapCenter)),
      _onTarget(std::move(onTarget)), _ticker(new Ticker(this))
{
    _notified.fill(qQNaN());
    connect(_ticker, &Ticker::tick, this, &MorphPillHost::_tick);
}

void MorphPillHost::down(double x)
{
    if (_pressed)
        return;
    _pressed = true;
    _dragging = false;
    _carried = false;
    _lifted = true;
    _pressX = x;
    _lastPointerX = x;
    _stretch = {};
    _lowest = _snapCenter(-kFarAway);
    _highest = _snapCenter(kFarAway);
    const double centre = _hitCenter(x);
    if (std::abs(centre - _snapCenter(_spring.value)) >= 0.5) {
        _settling = true;
        _start = _spring.value;
        _target = centre;
        _directionTarget = _signOf(centre - _spring.value);
        _dragBase = centre;
    } else {
        // A pill in motion stops where it is.
        _settling = false;
        _directionTarget = 0;
        _dragBase = _spring.value;
        _spring.velocity = 0;
    }
    wake();
}

void MorphPillHost::move(double x)
{
    if (!_pressed)
        return;
    if (!_dragging) {
        if (std::abs(x - _pressX) <= kDragThreshold)
            return;
        _dragging = true;
        _dragPosition = _spring.value;
        _settling = false;
        _directionTarget = 0;
        _lastPointerX = x;
    }
    const double travel = x - _pressX;
    if (std::abs(travel) > kCarryThreshold)
        _carried = true;
    _dragTarget = std::clamp(_dragBase + travel, _lowest, _highest);
    _stretch.value += x - _lastPointerX.value_or(x);
    _lastPointerX = x;
}

void MorphPillHost::up()
{
    if (!_pressed)
        return;
    _pressed = false;
    if (!_dragging) {
        const double centre = _hitCenter(_pressX);
        settleTo(centre);
        _onTarget(centre, false);
        return;
    }
    const double centre = _carried ? _snapCenter(_dragPosition) : _hitCenter(_pressX);
    const bool byCarry = _carried;
    endDrag();
    settleTo(centre);
    _onTarget(centre, byCarry);
}

void MorphPillHost::cancel()
{
    if (!_pressed)
        return;
    _pressed = false;
    if (_dragging)
        endDrag();
    const double committed = _committed;
    settleTo(committed);
    _onTarget(committed, false);
}

void MorphPillHost::endDrag()
{
    _dragging = false;
    _lastPointerX.reset();
    _spring.value = _dragPosition;
    _spring.velocity = 0;
}

void MorphPillHost::settleTo(double x)
{
    _settling = true;
    _lifted = true;
    _start = _spring.value;
    _target = x;
    _committed = x;
    _directionTarget = _signOf(x - _start);
    wake();
}

void MorphPillHost::jumpTo(double x)
{
    _spring = {x, 0};
    _target = _start = _committed = x;
}

void MorphPillHost::wake()
{
    if (_ticker->state() == QAbstractAnimation::Running)
        return;
    _previousMs.reset();
    _ticker->start();
}

void MorphPillHost::_tick(std::chrono::milliseconds elapsed)
{
    const double dt = _previousMs ? double(elapsed.count() - *_previousMs) / 1000 : 0;
    _previousMs = elapsed.count();
    if (!(dt > 0))
        return;
    if (dt > 1) {
        _finish();
        return;
    }
    _t += dt;

    bool arrived = true;
    if (_settling) {
        _spring.advance(_target, dt, kPositionStiffness, kPositionDamping, kSubStep);
        arrived = std::abs(_spring.value - _target) < 0.25 && std::abs(_spring.velocity) < 4;
        if (arrived)
            _spring = {_target, 0};
    }
    if (_dragging)
        _dragPosition += (_dragTarget - _dragPosition) * (1 - std::exp(-dt / kDragLag));

    const double travel = std::abs(_target - _start);
    const double progress = travel < 1e-6 ? 1 : std::clamp(1 - std::abs(_target - _spring.value) / travel, 0.0, 1.0);
    // The pill starts to settle down shortly before it arrives.
    if (!_pressed && !_dragging && (arrived || progress >= kLowerFrom))
        _lifted = false;
    const double liftTarget = _lifted ? 1 : 0;
    _stepLift(_liftX, liftTarget, dt, kLiftXDamping);
    _stepLift(_liftY, liftTarget, dt, kLiftYDamping);
    const bool lowered = !_lifted && _liftX.value == 0 && _liftY.value == 0;
    if (_settling && arrived && lowered && !_dragging)
        _settling = false;

    const double raw = _squash.track(QPointF(position(), 0), dt, _t);
    if (_direction == 0) {
        _direction = _directionTarget;
    } else if (_direction != _directionTarget) {
        _direction += (_directionTarget - _direction) * (1 - std::exp(-dt / kDirectionLag));
        if (std::abs(_directionTarget - _direction) < 0.01)
            _direction = _directionTarget;
    }
    _squashValue = raw * (1 - std::abs(_direction) + _direction);

    _stepLift(_swell, liftTarget, dt, kSwellDamping, kSwellStiffness);
    if (!_dragging) {
        _stretch.advance(0, dt, kStretchStiffness, kStretchDamping, kSubStep);
        if (std::abs(_stretch.value) < 0.05 && std::abs(_stretch.velocity) < 0.5)
            _stretch = {};
    }

    if (!_settling && !_dragging && !_pressed && lowered && std::abs(_squashValue) < 0.0005 && _stretch.value == 0 &&
        _swell.value == 0) {
        _squash.reset();
        _directionTarget = _direction = 0;
        _ticker->stop();
    }
    emitIfChanged();
}

void MorphPillHost::_finish()
{
    _spring = {_target, 0};
    _settling = false;
    _dragPosition = _dragTarget = _target;
    _lifted = _pressed;
    const double lift = _pressed ? 1 : 0;
    _liftX = _liftY = _swell = {lift, 0};
    _stretch = {};
    _squashValue = 0;
    _directionTarget = _direction = 0;
    _squash.reset();
    if (!_pressed)
        _ticker->stop();
    emitIfChanged();
}

void MorphPillHost::_stepLift(SpringState& spring, double target, double dt, double damping, double stiffness)
{
    spring.advance(target, dt, stiffness, damping, kSubStep);
    if (std::abs(spring.value - target) < 0.001 && std::abs(spring.velocity) < 0.01)
        spring = {target, 0};
}

void MorphPillHost::emitIfChanged()
{
    const std::array<double, 6> shown{position(),   _liftX.value, _liftY.value,
                                      _squashValue, _swell.value, _stretch.value};
    // The NaNs of a host nobody has heard from yet equal nothing, so its first frame notifies.
    if (shown == _notified)
        return;
    _notified = shown;
    Q_EMIT changed();
}

double MorphPillHost::chromeShift(double extent) const
{
    const double c = std::clamp(_stretch.value / std::max(extent, 1.0), -1.0, 1.0);
    return _signOf(c) * kMaxShift * CubicBezier::easeOut.transform(std::abs(c));
}

QSizeF MorphPillHost::resolveSize(QSizeF full, QSizeF base) const
{
    const double width = (base.width() + (full.width() - base.width()) * _liftX.value) * (1 + _squashValue);
    const double height = (base.height() + (full.height() - base.height()) * _liftY.value) * (1 - _squashValue);
    return {width, height};
}

} // namespace qb
