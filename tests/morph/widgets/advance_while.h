#pragma once

#include "support/fake_time.h"

#include <chrono>

namespace qb {

// Steps 16 ms frames while `moving()` holds, at most `limit` of them; how many it stepped.
template <class Moving> int advanceWhile(FakeTime& time, Moving moving, int limit)
{
    int frames = 0;
    while (moving() && frames < limit) {
        time.advance(std::chrono::milliseconds(16));
        ++frames;
    }
    return frames;
}

} // namespace qb
