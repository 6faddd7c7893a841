#pragma once

#include "features/mail/models/correspondent_event.h"
#include "features/mail/models/correspondent_stats.h"

namespace qb {

// One row of the mail book, the user's own row included.
struct Correspondent {
    QString id;
    QString username;
    QString name; // may be empty
    std::optional<QString> avatarUrl;
    bool isSelf = false;
    Timestamp becameFriendsAt = Timestamp::fromMicros(0, false); // local time; the epoch when unknown
    std::optional<CorrespondentEvent> lastEvent;
    qint64 waitingCount = 0; // the user's letters to this person without a reaction yet
    bool isNew = false;      // news since the last reported visit, as the back end decides
    bool isPinned = false;
    CorrespondentStats stats;

    static Correspondent fromJson(const JsonValue& json);
    JsonValue toJson() const;

    // The name, or the username when the name is empty.
    QString displayName() const;

    struct Changes {
        std::optional<bool> isPinned = {};
    };
    Correspondent copyWith(const Changes& changes) const;

    bool operator==(const Correspondent&) const = default;
};

size_t qHash(const Correspondent& correspondent, size_t seed = 0) noexcept;

} // namespace qb
