#pragma once

#include "json/json_type.h"

namespace qb {

// Counters of the exchange with one correspondent; all zero stands in when the answer has none.
struct CorrespondentStats {
    qint64 sentCount = 0;
    qint64 receivedCount = 0;
    qint64 reactionsCount = 0;

    static CorrespondentStats fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const CorrespondentStats&) const = default;
};

size_t qHash(const CorrespondentStats& stats, size_t seed = 0) noexcept;

} // namespace qb
