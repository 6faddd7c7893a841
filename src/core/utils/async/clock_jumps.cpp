#include "core/utils/async/clock_jumps.h"

#include "core/utils/async/clock.h"

#include <cstdlib>

namespace qb {

namespace {

// Time services slew the wall clock by far less than this; a suspend or a setting moves it by more.
constexpr qint64 kJumpMicros = 10'000'000;

} // namespace

ClockJumps::ClockJumps() : _wall(Clock::current().now()), _elapsed(Clock::current().elapsed())
{
}

bool ClockJumps::jumpedSinceLastLook()
{
    const Timestamp wall = Clock::current().now();
    const qint64 elapsed = Clock::current().elapsed();
    const qint64 drift = (wall.micros - _wall.micros) - (elapsed - _elapsed);
    _wall = wall;
    _elapsed = elapsed;
    return std::llabs(drift) > kJumpMicros;
}

} // namespace qb
