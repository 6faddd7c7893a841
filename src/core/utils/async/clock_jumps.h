#pragma once

#include "core/data/models/timestamp.h"

namespace qb {

// Tells whether the wall clock moved apart from the monotonic one since the last look: the machine slept
// (the monotonic clock stands still while it is suspended, and so do timers) or its time was set. Reads
// the process's Clock at each look.
class ClockJumps {
public:
    ClockJumps();
    bool jumpedSinceLastLook();

private:
    Timestamp _wall;
    qint64 _elapsed = 0;
};

} // namespace qb
