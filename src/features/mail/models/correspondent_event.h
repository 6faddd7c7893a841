#pragma once

#include "core/data/models/media.h"
#include "core/data/models/reaction.h"
#include "core/data/models/timestamp.h"
#include "features/mail/models/correspondent_event_kind.h"

namespace qb {

// The latest event between the user and a correspondent. A joined event names no media.
struct CorrespondentEvent {
    CorrespondentEventKind kind = CorrespondentEventKind::sentYouTrack;
    std::optional<QString> mediaName;
    std::optional<MediaKind> mediaKind; // an unrecognised name reads as none
    std::optional<Reaction> reaction;   // for reaction events; an unrecognised name reads as none
    Timestamp timestamp;                // local time

    static CorrespondentEvent fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const CorrespondentEvent&) const = default;
};

size_t qHash(const CorrespondentEvent& event, size_t seed = 0) noexcept;

} // namespace qb
