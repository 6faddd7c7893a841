#pragma once

#include "core/data/models/timestamp.h"
#include "core/utils/process_service.h"

namespace qb {

// Every "now" goes through here, so tests can set the time.
class Clock : public ProcessService<Clock> {
public:
    virtual ~Clock() = default;
    // The current instant, as UTC.
    virtual Timestamp now() const = 0;
    // Monotonic microseconds since an arbitrary start, for measuring spans.
    virtual qint64 elapsed() const = 0;

    static Clock& fallback();
};

} // namespace qb
