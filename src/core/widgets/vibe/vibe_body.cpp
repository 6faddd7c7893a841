/*
 * Runs the wave points and the marbling on one clock, _clock, which advances in _tick() and
 * nowhere else. setLying() gives the points a start time and a target, follow() passes the pointer
 * on to the simulation, and both wake the ticker. A tick then advances the clock, the points and
 * the simulation in turn, stops the ticker once both rest, and emits changed().
 */
#include "core/widgets/vibe/vibe_body.h"

#include "toolkit/ticker.h"

#include <algorithm>
#include <cmath>

namespace qb {

SpringDescription VibeBody::waveSpring()
{
    return SpringDescription::fromDurationAndBounce(std::chrono::milliseconds(300), 0.3);
}

VibeBody::VibeBody(bool lying, QObject* parent) : QObject(parent), _ticker(new Ticker(this)), _lying(lying)
{
    for (WavePoint& point : _fields)
        point.value = lying ? 1.0 : 0.0;
    connect(_ticker, &Ticker::tick, this, &VibeBody::_tick);
}

VibeBody::~VibeBody() = default;

bool VibeBody::WavePoint::advance(double t)
{
    // The old spring is read at the scheduled time, not at t, so a late tick still hands position
    // and velocity over without a jump. Both must be read before emplace() destroys it.
    if (scheduled && t >= *scheduled) {
        const double at = *scheduled - start;
        const double from = spring ? spring->x(at) : value;
        const double velocity = spring ? spring->dx(at) : 0.0;
        spring.emplace(waveSpring(), from, target, velocity);
        start = *scheduled;
        scheduled.reset();
    }
    if (spring) {
        if (spring->isDone(t - start)) {
            value = target; // lands exactly
            spring.reset();
        } else {
            value = spring->x(t - start);
        }
    }
    return spring || scheduled;
}

void VibeBody::setLying(bool reduceMotion, bool lying, double settlePoint)
{
    // Stored before the early return, because follow() relies on it even when lying stays the
    // same.
    _reduceMotion = reduceMotion;
    if (lying == _lying)
        return;
    _lying = lying;
    if (reduceMotion) {
        finish();
        Q_EMIT changed();
        return;
    }
    // With settlePoint 0.25, a is 0.75: thinning starts at once at the right end, after 0.2 s at
    // the left end and after 0.3 s at the settle point. a is at least 0.5, so it never divides by
    // zero.
    const double a = std::max(settlePoint, 1 - settlePoint);
    const bool running = ticking();
    for (int i = 0; i < wavePoints; ++i) {
        const double b = std::abs(double(i) / (wavePoints - 1) - settlePoint);
        // Thinning runs from the far end towards the settle point; swelling runs out from it.
        const double delay = running ? 0.0 : (lying ? (a - b) / a : b / a) * crossing;
        _fields[i].scheduled = _clock + delay;
        _fields[i].target = lying ? 1.0 : 0.0;
    }
    _start();
}

void VibeBody::finish()
{
    _ticker->stop();
    for (WavePoint& point : _fields) {
        point.value = _lying ? 1.0 : 0.0;
        point.spring.reset();
        point.scheduled.reset();
    }
    _simulation.clear();
}

void VibeBody::follow(bool pressed, double x)
{
    if (_reduceMotion)
        return;
    if (pressed != _simulation.held()) {
        _simulation.setHeld(pressed);
        if (pressed)
            _simulation.stir();
        _start();
    }
    if (_lying) {
        _simulation.carried(x, _clock);
        _start();
    }
}

double VibeBody::at(double f) const
{
    // f = 0.3 gives c = 38.4, 40% of the way from point 38 to 39; at f = 1 the std::min keeps the
    // index at 128.
    const double c = std::clamp(f, 0.0, 1.0) * (wavePoints - 1);
    const int d = int(std::floor(c));
    const double from = _fields[d].value;
    return from + (_fields[std::min(d + 1, wavePoints - 1)].value - from) * (c - d);
}

double VibeBody::mean() const
{
    double sum = 0;
    for (const WavePoint& point : _fields)
        sum += point.value;
    return sum / wavePoints;
}

bool VibeBody::ticking() const
{
    return _ticker->state() == QAbstractAnimation::Running;
}

bool VibeBody::moving() const
{
    return _lying || ticking();
}

void VibeBody::_start()
{
    if (ticking())
        return;
    // Makes the first tick's dt 0, so the time spent stopped never enters the clock.
    _lastTick.reset();
    _ticker->start();
}

void VibeBody::_tick(std::chrono::milliseconds elapsed)
{
    const double dt = _lastTick ? std::chrono::duration<double>(elapsed - *_lastTick).count() : 0.0;
    _lastTick = elapsed;
    _clock += dt;
    bool busy = false;
    // advance() comes first in the ||, or a busy point would keep the later ones from moving.
    for (WavePoint& point : _fields)
        busy = point.advance(_clock) || busy;
    if (dt > 0)
        _simulation.tick(dt);
    if (_simulation.settled() && !busy)
        _ticker->stop();
    Q_EMIT changed();
}

} // namespace qb
