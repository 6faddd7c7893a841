#pragma once

#include "core/data/models/timestamp.h"

#include <chrono>

namespace qb {

// The instant `span` before `now`, held in the same zone.
inline Timestamp ago(const Timestamp& now, std::chrono::microseconds span)
{
    return now.plusMicros(-span.count());
}

// The instant `span` after `now`, held in the same zone.
inline Timestamp later(const Timestamp& now, std::chrono::microseconds span)
{
    return now.plusMicros(span.count());
}

} // namespace qb
