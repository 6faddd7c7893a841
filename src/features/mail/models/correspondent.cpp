/*
 * Converts one row of the mail book between JSON and its struct, and supplies its shown name, a
 * pin-changed copy and its hash. Reading fills a default row field by field, so missing optional
 * values end up at the defaults. The last event and the counters are nested objects, handed to
 * their own types in both directions.
 */
#include "features/mail/models/correspondent.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

Correspondent Correspondent::fromJson(const JsonValue& json)
{
    Correspondent c;
    c.id = Json::call<QString>(json, "id");
    c.username = Json::call<QString>(json, "username");
    c.name = Json::call<QString>(json, "name");
    c.avatarUrl = Json::call<std::optional<QString>>(json, "avatarUrl");
    c.isSelf = Json::call<std::optional<bool>>(json, "isSelf").value_or(false);
    // The fallback is the field's own default, the epoch, so a date that yields no value does not
    // stop the row from loading.
    c.becameFriendsAt = readLenientLocalTime(json, "becameFriendsAt").value_or(c.becameFriendsAt);
    // The last argument supplies the value when there is no event to parse: the row then simply
    // has none.
    c.lastEvent = Json::parseJson<std::optional<CorrespondentEvent>>(
        json, "lastEvent", [](const JsonValue& event) { return CorrespondentEvent::fromJson(event); },
        [] { return std::nullopt; });
    c.waitingCount = Json::call<std::optional<qint64>>(json, "waitingCount").value_or(0);
    c.isNew = Json::call<std::optional<bool>>(json, "isNew").value_or(false);
    c.isPinned = Json::call<std::optional<bool>>(json, "isPinned").value_or(false);
    c.stats = Json::parseJson<CorrespondentStats>(json, "stats", CorrespondentStats::fromJson,
                                                  [] { return CorrespondentStats{}; });
    return c;
}

JsonValue Correspondent::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    json["username"] = toJsonText(username);
    json["name"] = toJsonText(name);
    putIfPresent(json, "avatarUrl", avatarUrl);
    json["isSelf"] = isSelf;
    // The own row has no friendship date; read back, it is the epoch.
    if (!isSelf)
        json["becameFriendsAt"] = toJsonTime(becameFriendsAt);
    // The key is left out without an event, which reads back as no event.
    if (lastEvent)
        json["lastEvent"] = lastEvent->toJson();
    json["waitingCount"] = waitingCount;
    json["isNew"] = isNew;
    json["isPinned"] = isPinned;
    json["stats"] = stats.toJson();
    return json;
}

QString Correspondent::displayName() const
{
    return name.isEmpty() ? username : name;
}

// Only the pin can change; an empty change set gives back an equal row.
Correspondent Correspondent::copyWith(const Changes& changes) const
{
    Correspondent next = *this;
    next.isPinned = keepOr(changes.isPinned, isPinned);
    return next;
}

// Takes in the same fields as equality, so two rows that differ only in the pin or the waiting
// count are unequal and normally hash apart.
size_t qHash(const Correspondent& c, size_t seed) noexcept
{
    return qHashMulti(seed, c.id, c.username, c.name, optHash(c.avatarUrl), c.isSelf, c.becameFriendsAt,
                      optHash(c.lastEvent), c.waitingCount, c.isNew, c.isPinned, c.stats);
}

} // namespace qb
