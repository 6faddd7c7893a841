/*
 * Converts a block list entry from and to JSON and hashes it. Both directions use the same five
 * keys, so a renamed key must change in both.
 */
#include "core/data/models/blocked_user.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

BlockedUser BlockedUser::fromJson(const JsonValue& json)
{
    BlockedUser user;
    user.id = Json::call<QString>(json, "id");
    user.username = Json::call<QString>(json, "username");
    user.name = Json::call<QString>(json, "name");
    user.avatarUrl = Json::call<std::optional<QString>>(json, "avatarUrl");
    // Read in the local zone, as the field is kept.
    user.blockedAt = readTime(json, "blockedAt", ReadZone::local);
    return user;
}

JsonValue BlockedUser::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    json["username"] = toJsonText(username);
    json["name"] = toJsonText(name);
    putIfPresent(json, "avatarUrl", avatarUrl);
    json["blockedAt"] = toJsonTime(blockedAt);
    return json;
}

size_t qHash(const BlockedUser& user, size_t seed) noexcept
{
    // Covers the same five fields as ==; a new field belongs in both conversions and here.
    return qHashMulti(seed, user.id, user.username, user.name, optHash(user.avatarUrl), user.blockedAt);
}

} // namespace qb
