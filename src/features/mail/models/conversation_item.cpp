/*
 * Reads one letter from its JSON object, writes it back, derives changed copies and hashes it. The
 * letter and its media share one flat object: the media is read from the same object as the
 * letter's own fields and written into it too. Names that match no enum value do not fail the
 * read, so reading and writing back can change the text: a direction of "other" becomes received
 * and is written as "received". Optional fields that hold nothing are passed to the writer as they
 * are.
 */
#include "features/mail/models/conversation_item.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

ConversationItem ConversationItem::fromJson(const JsonValue& json)
{
    // Designated initialisers run in order, so the keys are read (and fail) in the documented order.
    return ConversationItem{
        .id = Json::call<QString>(json, "id"),
        .direction = fromName<ConversationDirection>(Json::call<QString>(json, "direction"))
                         .value_or(ConversationDirection::received),
        .media = Media::fromJson(json),
        .vibe = fromName<Vibe>(Json::call<std::optional<QString>>(json, "vibe")),
        .note = Json::call<std::optional<QString>>(json, "note"),
        .noteRemoved = ModerationRuleX::fromToken(Json::call<std::optional<QString>>(json, "noteRemoved")),
        .timestamp = readTime(json, "timestamp", ReadZone::local),
        .reaction = fromName<Reaction>(Json::call<std::optional<QString>>(json, "reaction")),
        .reactionMessage = Json::call<std::optional<QString>>(json, "reactionMessage"),
        .reactionMessageRemoved =
            ModerationRuleX::fromToken(Json::call<std::optional<QString>>(json, "reactionMessageRemoved")),
        .replyTo = ReplyReference::readFrom(json),
        .rootId = Json::call<std::optional<QString>>(json, "rootId"),
    };
}

JsonValue ConversationItem::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    json["direction"] = toJsonName(direction);
    media.writeInto(json);
    putIfPresent(json, "vibe", vibe);
    putIfPresent(json, "note", note);
    putIfPresent(json, "noteRemoved", noteRemoved);
    json["timestamp"] = toJsonTime(timestamp);
    putIfPresent(json, "reaction", reaction);
    putIfPresent(json, "reactionMessage", reactionMessage);
    putIfPresent(json, "reactionMessageRemoved", reactionMessageRemoved);
    ReplyReference::writeInto(json, replyTo);
    putIfPresent(json, "rootId", rootId);
    return json;
}

// Starts from a full copy, so only the reaction and its message can differ. Each patch wraps an
// optional, which lets a change to none be told apart from no change; without a change the present
// value stays.
ConversationItem ConversationItem::copyWith(const Changes& changes) const
{
    ConversationItem next = *this;
    next.reaction = changes.reaction.or_(reaction);
    next.reactionMessage = changes.reactionMessage.or_(reactionMessage);
    return next;
}

// Covers the same fields as the defaulted equality, so equal letters hash alike. Hashing something
// equality ignores would break lookups in hash containers.
size_t qHash(const ConversationItem& i, size_t seed) noexcept
{
    return qHashMulti(seed, i.id, i.direction, i.media, optHash(i.vibe), optHash(i.note), optHash(i.noteRemoved),
                      i.timestamp, optHash(i.reaction), optHash(i.reactionMessage), optHash(i.reactionMessageRemoved),
                      optHash(i.replyTo), optHash(i.rootId));
}

} // namespace qb
