#pragma once

#include "core/data/models/correspondent_ref.h"
#include "core/data/models/media.h"
#include "core/data/models/moderation_rule.h"
#include "core/data/models/reaction.h"
#include "core/data/models/reply_reference.h"
#include "core/data/models/timestamp.h"
#include "core/data/models/vibe.h"

namespace qb {

// One received item of the user's library. Its media's keys stand beside the share's own in its JSON object.
struct LibraryShare {
    QString id;
    Media media;
    CorrespondentRef from;
    Timestamp receivedAt; // local time
    std::optional<QString> note;
    std::optional<ModerationRule> noteRemoved; // the rule under which moderation removed the note
    std::optional<Vibe> vibe;
    std::optional<Reaction> reaction; // the user's own
    std::optional<QString> reactionMessage;
    std::optional<ModerationRule> reactionMessageRemoved;
    std::optional<Timestamp> reactedAt; // local time
    bool archived = false;
    bool listened = false; // the user has opened the media
    std::optional<ReplyReference> replyTo;

    static LibraryShare fromJson(const JsonValue& json);
    JsonValue toJson() const;

    // id, from, vibe and replyTo never change.
    struct Changes {
        std::optional<bool> archived = {};
        std::optional<bool> listened = {};
        std::optional<Media> media = {};
        Patch<std::optional<QString>> note = {};
        Patch<std::optional<ModerationRule>> noteRemoved = {};
        Patch<std::optional<Timestamp>> reactedAt = {};
        Patch<std::optional<Reaction>> reaction = {};
        Patch<std::optional<QString>> reactionMessage = {};
        Patch<std::optional<ModerationRule>> reactionMessageRemoved = {};
        std::optional<Timestamp> receivedAt = {};
    };
    LibraryShare copyWith(const Changes& changes) const;

    bool operator==(const LibraryShare&) const = default;
};

size_t qHash(const LibraryShare& share, size_t seed = 0) noexcept;

} // namespace qb
