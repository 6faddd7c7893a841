#include "toolkit/timed_animation.h"

#include "platform/motion_settings.h"

namespace qb {

TimedAnimation::TimedAnimation(QObject* parent) : QVariantAnimation(parent)
{
    connect(&MotionSettings::current(), &MotionSettings::disableAnimationsChanged, this, [this](bool disable) {
        if (disable && state() == Running)
            finishNow();
    });
}

void TimedAnimation::updateState(State newState, State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // Qt lets a state change be overridden from here: the start is then never reported, only the finish.
    if (newState == Running && MotionSettings::current().disableAnimations())
        finishNow();
}

void TimedAnimation::finishNow()
{
    if (totalDuration() < 0)
        return;
    setCurrentTime(direction() == Forward ? totalDuration() : 0);
}

} // namespace qb
