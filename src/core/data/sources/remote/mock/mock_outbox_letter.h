#pragma once

#include "core/data/models/correspondent_ref.h"
#include "core/data/models/media.h"
#include "core/data/models/moderation_rule.h"
#include "core/data/models/patch.h"
#include "core/data/models/timestamp.h"
#include "core/data/models/vibe.h"
#include "core/data/sources/remote/mock/mock_outbox_reaction.h"

#include <QString>
#include <optional>

namespace qb {

// A letter the mock world's owner sent.
struct MockOutboxLetter {
    QString id;
    Media media;
    // For a letter waiting for an invite, a placeholder whose id is the invite's id.
    CorrespondentRef sentTo;
    Timestamp sentAt;
    std::optional<QString> note;
    std::optional<ModerationRule> noteRemoved;
    std::optional<Vibe> vibe;
    std::optional<MockOutboxReaction> friendReaction;
    std::optional<Timestamp> archivedAt; // when the recipient archived it; no read shows it
    std::optional<QString> awaitingInviteId;

    // A reaction, once given, is only ever replaced.
    struct Changes {
        std::optional<CorrespondentRef> sentTo = {};
        std::optional<MockOutboxReaction> friendReaction = {};
        Patch<std::optional<Timestamp>> archivedAt = {};
        Patch<std::optional<QString>> awaitingInviteId = {};
    };
    MockOutboxLetter copyWith(const Changes& changes) const;

    bool operator==(const MockOutboxLetter&) const = default;
};

} // namespace qb
