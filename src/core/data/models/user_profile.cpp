#include "core/data/models/user_profile.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

namespace {

// An unrecognised token is forgiven: the part simply reads as not removed.
std::optional<ModerationRule> readRule(const JsonValue& json, std::string_view key)
{
    return ModerationRuleX::fromToken(Json::call<std::optional<QString>>(json, key));
}

} // namespace

UserProfile UserProfile::fromJson(const JsonValue& json)
{
    UserProfile profile;
    profile.id = Json::call<QString>(json, "id");
    profile.email = Json::call<std::optional<QString>>(json, "email");
    profile.username = Json::call<QString>(json, "username");
    profile.name = Json::call<QString>(json, "name");
    profile.avatarUrl = Json::call<std::optional<QString>>(json, "avatarUrl");
    profile.avatarRemoved = readRule(json, "avatarRemoved");
    profile.nameRemoved = readRule(json, "nameRemoved");
    profile.usernameRemoved = readRule(json, "usernameRemoved");
    profile.primaryPlatformId = Json::call<std::optional<QString>>(json, "primaryPlatformId");
    profile.libraryAutoArchiveAfterHours = Json::call<std::optional<qint64>>(json, "libraryAutoArchiveAfterHours");
    profile.createdAt = readTime(json, "createdAt", ReadZone::asGiven);
    profile.updatedAt = readTime(json, "updatedAt", ReadZone::asGiven);
    return profile;
}

JsonValue UserProfile::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    putIfPresent(json, "email", email);
    json["username"] = toJsonText(username);
    json["name"] = toJsonText(name);
    putIfPresent(json, "avatarUrl", avatarUrl);
    putIfPresent(json, "avatarRemoved", avatarRemoved);
    putIfPresent(json, "nameRemoved", nameRemoved);
    putIfPresent(json, "usernameRemoved", usernameRemoved);
    putIfPresent(json, "primaryPlatformId", primaryPlatformId);
    putIfPresent(json, "libraryAutoArchiveAfterHours", libraryAutoArchiveAfterHours);
    json["createdAt"] = toJsonTime(createdAt);
    json["updatedAt"] = toJsonTime(updatedAt);
    return json;
}

UserProfile UserProfile::copyWith(const Changes& c) const
{
    UserProfile next = *this;
    next.username = keepOr(c.username, username);
    next.name = keepOr(c.name, name);
    next.avatarUrl = c.avatarUrl.or_(avatarUrl);
    next.avatarRemoved = c.avatarRemoved.or_(avatarRemoved);
    next.nameRemoved = c.nameRemoved.or_(nameRemoved);
    next.usernameRemoved = c.usernameRemoved.or_(usernameRemoved);
    next.primaryPlatformId = c.primaryPlatformId.or_(primaryPlatformId);
    next.libraryAutoArchiveAfterHours = c.libraryAutoArchiveAfterHours.or_(libraryAutoArchiveAfterHours);
    next.updatedAt = keepOr(c.updatedAt, updatedAt);
    return next;
}

size_t qHash(const UserProfile& p, size_t seed) noexcept
{
    return qHashMulti(seed, p.id, optHash(p.email), p.username, p.name, optHash(p.avatarUrl), optHash(p.avatarRemoved),
                      optHash(p.nameRemoved), optHash(p.usernameRemoved), optHash(p.primaryPlatformId),
                      optHash(p.libraryAutoArchiveAfterHours), p.createdAt, p.updatedAt);
}

} // namespace qb
