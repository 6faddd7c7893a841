#pragma once

#include "core/data/models/timestamp.h"
#include "features/invites/models/invite_letter.h"

namespace qb {

// One invite link of the user: whoever accepts it becomes a friend.
struct PendingInvite {
    QString id;
    QString link;                                          // the link to share
    Timestamp createdAt = Timestamp::fromMicros(0, false); // local time; the epoch when unknown
    std::optional<QString> label = {};                     // set by the back end
    std::optional<qint64> usageLimit = {};                 // none means no limit
    qint64 used = 0;                                       // how many people accepted
    std::optional<InviteLetter> letter = {};

    static PendingInvite fromJson(const JsonValue& json);
    JsonValue toJson() const;

    struct Changes {
        std::optional<qint64> used = {};
    };
    PendingInvite copyWith(const Changes& changes) const;

    bool operator==(const PendingInvite&) const = default;
};

size_t qHash(const PendingInvite& invite, size_t seed = 0) noexcept;

} // namespace qb
