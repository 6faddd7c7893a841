#pragma once

#include "toolkit/timed_animation.h"

#include <chrono>
#include <functional>
#include <memory>

namespace qb {

// A theme shown now that moves to a new target over `duration` (linear) through T::lerp, calling
// `onFrame` once per frame and `onSettled` when the target is in place. The last frame shows the target
// object itself, not a blend equal to it, so whatever is cached per theme object stays valid; a target
// equal to the current one keeps the current object. Under reduced motion the target is in place at once.
template <class T> class ThemeTransition {
public:
    ThemeTransition(std::shared_ptr<const T> initial, std::chrono::milliseconds duration, QObject* context,
                    std::function<void()> onFrame, std::function<void()> onSettled)
        : _target(initial), _shown(std::move(initial))
    {
        _animation.setDuration(int(duration.count()));
        _animation.setStartValue(0.0);
        _animation.setEndValue(1.0);
        QObject::connect(&_animation, &QVariantAnimation::valueChanged, context,
                         [this, onFrame = std::move(onFrame)](const QVariant& t) {
                             step(t.toDouble());
                             onFrame();
                         });
        QObject::connect(&_animation, &QAbstractAnimation::finished, context, std::move(onSettled));
    }

    const std::shared_ptr<const T>& shown() const { return _shown; }
    const std::shared_ptr<const T>& target() const { return _target; }

    void setTarget(std::shared_ptr<const T> target)
    {
        if (target == _target || *target == *_target)
            return;
        _animation.stop();
        _from = _shown;
        _target = std::move(target);
        _animation.start();
    }

private:
    void step(double t) { _shown = t >= 1.0 ? _target : std::make_shared<const T>(T::lerp(*_from, *_target, t)); }

    std::shared_ptr<const T> _from;
    std::shared_ptr<const T> _target;
    std::shared_ptr<const T> _shown;
    TimedAnimation _animation;
};

} // namespace qb
