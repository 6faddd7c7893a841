/*
 * Converts a library share to and from JSON, makes changed copies of it and hashes it. `fromJson`
 * and `toJson` mirror each other key by key, so a new field has to be added to both or it is lost
 * on a round trip. The media and the reply reference are handed the share's own JSON object
 * instead of a nested one, so their keys must not clash with the share's.
 */
#include "features/library/models/library_share.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

LibraryShare LibraryShare::fromJson(const JsonValue& json)
{
    // The reply reference is read first; the rest in field order (designated initialisers run in order).
    auto replyTo = ReplyReference::readFrom(json);
    return LibraryShare{
        .id = Json::call<QString>(json, "id"),
        .media = Media::fromJson(json),
        .from = Json::parseJson<CorrespondentRef>(json, "from", CorrespondentRef::fromJson),
        .receivedAt = readTime(json, "receivedAt", ReadZone::local),
        .note = Json::call<std::optional<QString>>(json, "note"),
        .noteRemoved = ModerationRuleX::fromToken(Json::call<std::optional<QString>>(json, "noteRemoved")),
        .vibe = fromName<Vibe>(Json::call<std::optional<QString>>(json, "vibe")),
        .reaction = fromName<Reaction>(Json::call<std::optional<QString>>(json, "reaction")),
        .reactionMessage = Json::call<std::optional<QString>>(json, "reactionMessage"),
        .reactionMessageRemoved =
            ModerationRuleX::fromToken(Json::call<std::optional<QString>>(json, "reactionMessageRemoved")),
        .reactedAt = readLenientLocalTime(json, "reactedAt"),
        .archived = Json::call<std::optional<bool>>(json, "archived").value_or(false),
        .listened = Json::call<std::optional<bool>>(json, "listened").value_or(false),
        .replyTo = std::move(replyTo),
    };
}

JsonValue LibraryShare::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    media.writeInto(json);
    json["from"] = from.toJson();
    json["receivedAt"] = toJsonTime(receivedAt);
    // Optional fields go through helpers that take the key and the value together, and `fromJson`
    // reads these keys as optional in turn.
    putIfPresent(json, "note", note);
    putIfPresent(json, "noteRemoved", noteRemoved);
    putIfPresent(json, "vibe", vibe);
    putIfPresent(json, "reaction", reaction);
    putIfPresent(json, "reactionMessage", reactionMessage);
    putIfPresent(json, "reactionMessageRemoved", reactionMessageRemoved);
    putIfPresent(json, "reactedAt", reactedAt);
    // A false `archived` can be left out because `fromJson` reads a missing flag as false.
    // `listened` is written either way.
    putIfTrue(json, "archived", archived);
    json["listened"] = listened;
    ReplyReference::writeInto(json, replyTo);
    return json;
}

LibraryShare LibraryShare::copyWith(const Changes& c) const
{
    // Starting from a full copy carries over what is not assigned below: the id, the sender, the
    // vibe and the reply reference stay as they were.
    LibraryShare next = *this;
    next.archived = keepOr(c.archived, archived);
    next.listened = keepOr(c.listened, listened);
    next.media = keepOr(c.media, media);
    next.note = c.note.or_(note);
    next.noteRemoved = c.noteRemoved.or_(noteRemoved);
    next.reactedAt = c.reactedAt.or_(reactedAt);
    next.reaction = c.reaction.or_(reaction);
    next.reactionMessage = c.reactionMessage.or_(reactionMessage);
    next.reactionMessageRemoved = c.reactionMessageRemoved.or_(reactionMessageRemoved);
    next.receivedAt = keepOr(c.receivedAt, receivedAt);
    return next;
}

size_t qHash(const LibraryShare& s, size_t seed) noexcept
{
    // Equal shares must hash alike, so a field that equality ignores must not be added here.
    return qHashMulti(seed, s.id, s.media, s.from, s.receivedAt, optHash(s.note), optHash(s.noteRemoved),
                      optHash(s.vibe), optHash(s.reaction), optHash(s.reactionMessage),
                      optHash(s.reactionMessageRemoved), optHash(s.reactedAt), s.archived, s.listened,
                      optHash(s.replyTo));
}

} // namespace qb
