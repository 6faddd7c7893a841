#pragma once

#include "toolkit/spring_simulation.h"
#include "toolkit/ticker.h"

#include <QObject>
#include <chrono>
#include <optional>

namespace qb {

// A value a spring carries towards its target, one step per animation frame on a Ticker that runs only
// while the value moves. A new target mid-flight starts from the current value and velocity, so the motion
// stays smooth. At rest the value is exactly the target. Under reduced motion the value is at its target in
// the frame it is asked to move, or in which reduced motion is turned on.
class SpringAnimation : public QObject {
    Q_OBJECT
public:
    explicit SpringAnimation(SpringDescription spring, double value = 0.0, Tolerance tolerance = {},
                             QObject* parent = nullptr);

    double value() const { return _value; }
    // Change of the value per second.
    double velocity() const { return _velocity; }
    double target() const { return _target; }
    bool isAnimating() const { return _ticker.state() == QAbstractAnimation::Running; }

    // Used from the next animateTo on.
    void setSpring(SpringDescription spring) { _spring = spring; }
    // Heads for `target` from the current value and velocity.
    void animateTo(double target) { animateTo(target, _velocity); }
    // Heads for `target` from the current value, with `velocity`.
    void animateTo(double target, double velocity);
    // Puts the value at rest at `value`.
    void setValue(double value);
    // Leaves the value where it is, at rest.
    void stop();

Q_SIGNALS:
    void valueChanged(double value);
    // At rest at the target after animateTo.
    void settled();

private:
    void onTick(std::chrono::milliseconds elapsed);
    void jumpToTarget();
    void place(double value, double velocity);

    SpringDescription _spring;
    Tolerance _tolerance;
    double _value;
    double _velocity = 0.0;
    double _target;
    std::optional<SpringSimulation> _simulation;
    // Ticker time of the last frame, and of the frame the simulation started from.
    qint64 _frameMs = 0;
    qint64 _startMs = 0;
    Ticker _ticker;
};

} // namespace qb
