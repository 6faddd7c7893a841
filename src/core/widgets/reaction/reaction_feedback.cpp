/*
 * Times a reaction's pulse and publishes it as progress from 0 to 1. play sets strength and length
 * and restarts the ticker; each tick updates the progress and emits changed, upon which listeners
 * read the state back. A finished pulse keeps its reaction at progress 1, while cancel clears the
 * reaction.
 */
#include "core/widgets/reaction/reaction_feedback.h"

#include "core/utils/async/clock.h"
#include "toolkit/ticker.h"

#include <algorithm>

namespace qb {

namespace {

Reaction normalised(Reaction reaction)
{
    return reaction == Reaction::maybe ? Reaction::skip : reaction;
}

// Frame time in whole milliseconds; the animation clock and this one move together.
qint64 frameStamp()
{
    return Clock::current().elapsed() / 1000;
}

} // namespace

ReactionFeedback::ReactionFeedback(QObject* parent) : QObject(parent), _clock(new Ticker(this))
{
    connect(_clock, &Ticker::tick, this, &ReactionFeedback::_tick);
}

std::chrono::milliseconds ReactionFeedback::durationOf(Reaction reaction)
{
    switch (normalised(reaction)) {
    case Reaction::good:
        return std::chrono::milliseconds(600);
    case Reaction::fire:
        return std::chrono::milliseconds(840);
    default:
        return std::chrono::milliseconds(560);
    }
}

void ReactionFeedback::play(Reaction reaction)
{
    reaction = normalised(reaction);
    const qint64 now = frameStamp();
    const auto last = _lastPlayed.constFind(reaction);
    // A repeat 400 ms after the last play gets 0.65, one at 1100 ms gets 1. Soft plays renew the
    // stamp too, so a quick series stays soft.
    _intensity = last != _lastPlayed.cend() && now - *last < repeatWindow.count() ? repeatIntensity : 1.0;
    _lastPlayed.insert(reaction, now);
    _current = reaction;
    _duration = durationOf(reaction);
    _progress = 0;
    _clock->stop();
    _clock->start();
    Q_EMIT changed();
}

void ReactionFeedback::cancel()
{
    // Cleared before the signal, so that listeners already find no reaction.
    _current.reset();
    _clock->stop();
    Q_EMIT changed();
}

bool ReactionFeedback::ticking() const
{
    return _clock->state() == QAbstractAnimation::Running;
}

void ReactionFeedback::_tick(std::chrono::milliseconds elapsed)
{
    _progress = std::min(double(elapsed.count()) / double(_duration.count()), 1.0);
    if (_progress >= 1)
        _clock->stop();
    Q_EMIT changed();
}

double ReactionFeedback::surge() const
{
    if (_current != Reaction::fire)
        return 0;
    // Of the 840 ms, the swell rises from about 101 to 319 ms, holds until 437 and is gone by 798.
    return envelope(_progress, 0.12, 0.38, 0.52, 0.95) * _intensity;
}

double ReactionFeedback::ease(double a, double b, double t)
{
    const double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
    // x = 0.25 gives about 0.16. The bounds must differ, as their distance divides.
    return x * x * (3 - 2 * x);
}

double ReactionFeedback::envelope(double t, double a, double b, double c, double d)
{
    return ease(a, b, t) * (1 - ease(c, d, t));
}

} // namespace qb
