#pragma once

#include <QPointF>

namespace qb {

// A two-dimensional spring that chases a target which may move every frame. It is integrated in small
// fixed steps (semi-implicit Euler), so a new target each frame costs nothing to set up and a long frame
// cannot make it blow up. Its damping is critical for the default stiffness.
class ChaseSpring {
public:
    explicit ChaseSpring(double stiffness = 900) : _stiffness(stiffness) {}

    void setStiffness(double stiffness) { _stiffness = stiffness; }
    // Starts chasing from `position` with `velocity`, the target where it is.
    void grab(QPointF position, QPointF velocity);
    QPointF target() const { return _target; }
    // An equal target changes nothing, so a resting spring keeps resting.
    void setTarget(QPointF target);
    // Advances by `dt` seconds; false when it rests or `dt` is not positive. Coming to rest still counts
    // as having run.
    bool tick(double dt);

    QPointF position() const { return _position; }
    QPointF velocity() const { return _velocity; }
    bool isResting() const { return _resting; }

private:
    double _stiffness;
    QPointF _position;
    QPointF _velocity;
    QPointF _target;
    bool _resting = false;
};

} // namespace qb
