#pragma once

#include "core/data/models/media.h"
#include "core/data/models/vibe.h"

namespace qb {

// The letter an invite carries to the new person; its track travels as a bare payload, without the kind tag.
struct InviteLetter {
    Track track;
    std::optional<QString> note = {};
    std::optional<Vibe> vibe = {}; // an unrecognised name reads as none

    static InviteLetter fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const InviteLetter&) const = default;
};

size_t qHash(const InviteLetter& letter, size_t seed = 0) noexcept;

} // namespace qb
