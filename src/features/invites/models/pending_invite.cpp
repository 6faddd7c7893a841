/*
 * Reads and writes one invite as JSON, filling gaps with defaults on reading, and provides the
 * copy and hash that go with the value type. The nested letter is converted by InviteLetter's own
 * methods.
 */
#include "features/invites/models/pending_invite.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

PendingInvite PendingInvite::fromJson(const JsonValue& json)
{
    PendingInvite invite;
    invite.id = Json::call<QString>(json, "id");
    invite.link = Json::call<QString>(json, "link");
    // The fallback is the field's own initial value, the epoch, because the invite was only just
    // default-constructed.
    invite.createdAt = readLenientLocalTime(json, "createdAt").value_or(invite.createdAt);
    invite.label = Json::call<std::optional<QString>>(json, "label");
    invite.usageLimit = Json::call<std::optional<qint64>>(json, "usageLimit");
    // A missing count becomes 0, while a missing usageLimit above stays empty, since there 0 and
    // no limit would differ.
    invite.used = Json::call<std::optional<qint64>>(json, "used").value_or(0);
    invite.letter = Json::parseJson<std::optional<InviteLetter>>(
        json, "letter", [](const JsonValue& letter) { return InviteLetter::fromJson(letter); },
        [] { return std::nullopt; });
    return invite;
}

JsonValue PendingInvite::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    json["link"] = toJsonText(link);
    json["createdAt"] = toJsonTime(createdAt);
    putIfPresent(json, "label", label);
    putIfPresent(json, "usageLimit", usageLimit);
    json["used"] = used;
    // Without a letter the key is left out, not written as null.
    if (letter)
        json["letter"] = letter->toJson();
    return json;
}

PendingInvite PendingInvite::copyWith(const Changes& changes) const
{
    PendingInvite next = *this;
    // Only the used count can be changed this way; with no change given, the current count stays.
    next.used = keepOr(changes.used, used);
    return next;
}

size_t qHash(const PendingInvite& i, size_t seed) noexcept
{
    return qHashMulti(seed, i.id, i.link, i.createdAt, optHash(i.label), optHash(i.usageLimit), i.used,
                      optHash(i.letter));
}

} // namespace qb
