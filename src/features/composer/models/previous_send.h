#pragma once

#include "core/data/models/correspondent_ref.h"
#include "core/data/models/timestamp.h"

namespace qb {

// An earlier send of the same media to one person, for the composer's duplicate-send note.
struct PreviousSend {
    CorrespondentRef recipient;
    Timestamp sentAt; // local time

    static PreviousSend fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const PreviousSend&) const = default;
};

size_t qHash(const PreviousSend& send, size_t seed = 0) noexcept;

} // namespace qb
