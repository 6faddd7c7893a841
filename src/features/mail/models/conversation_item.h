#pragma once

#include "core/data/models/media.h"
#include "core/data/models/moderation_rule.h"
#include "core/data/models/reaction.h"
#include "core/data/models/reply_reference.h"
#include "core/data/models/timestamp.h"
#include "core/data/models/vibe.h"
#include "features/mail/models/conversation_direction.h"

namespace qb {

// One letter of a conversation. Its media's keys stand beside the letter's own in its JSON object.
struct ConversationItem {
    QString id; // the share id that the reaction endpoints take
    ConversationDirection direction = ConversationDirection::received;
    Media media;
    std::optional<Vibe> vibe;
    std::optional<QString> note;
    std::optional<ModerationRule> noteRemoved; // the rule under which moderation removed the note
    Timestamp timestamp;                       // local time
    std::optional<Reaction> reaction;
    std::optional<QString> reactionMessage;
    std::optional<ModerationRule> reactionMessageRemoved;
    std::optional<ReplyReference> replyTo;
    std::optional<QString> rootId; // the first letter of the reply chain; none for a letter that answers nothing

    static ConversationItem fromJson(const JsonValue& json);
    JsonValue toJson() const;

    struct Changes {
        Patch<std::optional<Reaction>> reaction = {};
        Patch<std::optional<QString>> reactionMessage = {};
    };
    ConversationItem copyWith(const Changes& changes) const;

    bool operator==(const ConversationItem&) const = default;
};

size_t qHash(const ConversationItem& item, size_t seed = 0) noexcept;

} // namespace qb
