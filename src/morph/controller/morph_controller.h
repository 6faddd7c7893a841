#pragma once

#include "morph/motion/morph_motion.h"
#include "toolkit/spring_description.h"
#include "toolkit/spring_simulation.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

namespace qb {

class Ticker;

// A flight's progress (0 closed, 1 open, never clamped) driven per frame by a damped spring on its own
// ticker, which runs only while the spring moves. A close hands off exactly once: when the falling
// value first reaches 0.001, or at the latest when the spring settles.
class MorphController : public QObject {
    Q_OBJECT
public:
    explicit MorphController(std::function<void()> onHandoff, QObject* parent = nullptr);

    double value() const { return _value; }
    double velocity() const { return _velocity; }
    double target() const { return _target; }
    bool handedOff() const { return _handedOff; }
    // value within [0, 1]; NaN reads as arrived.
    double progress() const;
    bool isAnimating() const;

    bool disableAnimations() const { return _disableAnimations; }
    // A running spring switches to the other motion at once.
    void setDisableAnimations(bool disable);
    // "instant" while animations are disabled.
    const MorphMotion& effectiveMotion() const;
    // The spring of the last retarget.
    const SpringDescription& spring() const { return _spring; }

    void open();
    // Without a velocity: the current one while animating, else the motion's close velocity.
    void close(std::optional<double> velocity = std::nullopt);
    // Stops where it is.
    void stop();
    // Stops for good and drops every listener; the object stays valid for whoever still holds it.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void _retarget(double target, double velocity);
    void _tick(std::chrono::milliseconds elapsed);
    void _maybeHandoff();
    void _settle();

    std::function<void()> _onHandoff;
    Ticker* _ticker;
    std::optional<SpringSimulation> _simulation;
    SpringDescription _spring;
    double _value = 0;
    double _velocity = 0;
    double _target = 0;
    bool _handedOff = true;
    bool _disableAnimations = false;
};

} // namespace qb
