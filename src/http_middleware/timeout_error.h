#pragma once

#include "json/app_exception.h"

#include <chrono>

namespace qb {

// A wait that outlasted its limit: the head of an answer, or the gap between two body chunks.
class TimeoutError : public AppException {
public:
    TimeoutError(QString message, std::chrono::milliseconds limit);

    QString message;
    std::chrono::milliseconds limit;

    // "TimeoutError after 0:00:10.000000: <message>"
    QString toString() const override;
};

} // namespace qb
