/*
 * Turns a partial profile update into a JSON body and into the updated profile. Both paths keep an
 * untouched field apart from a cleared one: toJson omits the key or writes null, while applyTo
 * hands copyWith an empty or a clearing Patch.
 */
#include "features/profile/models/update_profile_request.h"

#include "core/data/models/json_fields.h"

namespace qb {

namespace {

template <class T> void putPatch(JsonValue& json, const char* key, const Patch<std::optional<T>>& patch)
{
    // `change` has two levels: empty means untouched, and a present but empty inner optional means
    // cleared. A set 24 writes 24.
    if (!patch.change)
        return;
    // The key holds null unless there is a value, which then takes its place.
    json[key] = nullptr;
    putIfPresent(json, key, *patch.change);
}

// The source is a plain optional, so the result can set or leave alone, never clear.
template <class T> Patch<std::optional<T>> setIfPresent(const std::optional<T>& value)
{
    return value ? Patch<std::optional<T>>(*value) : Patch<std::optional<T>>{};
}

Patch<std::optional<ModerationRule>> clearIf(bool written)
{
    return written ? Patch<std::optional<ModerationRule>>(clear) : Patch<std::optional<ModerationRule>>{};
}

} // namespace

JsonValue UpdateProfileRequest::toJson() const
{
    JsonValue json = JsonValue::object();
    putIfPresent(json, "username", username);
    putIfPresent(json, "name", name);
    putPatch(json, "avatarUrl", avatarUrl);
    putIfPresent(json, "primaryPlatformId", primaryPlatformId);
    putPatch(json, "libraryAutoArchiveAfterHours", libraryAutoArchiveAfterHours);
    return json;
}

UserProfile UpdateProfileRequest::applyTo(const UserProfile& profile) const
{
    return profile.copyWith({
        .username = username,
        .name = name,
        .avatarUrl = avatarUrl,
        .avatarRemoved = clearIf(avatarUrl.change.has_value()),
        .nameRemoved = clearIf(name.has_value()),
        .usernameRemoved = clearIf(username.has_value()),
        .primaryPlatformId = setIfPresent(primaryPlatformId),
        .libraryAutoArchiveAfterHours = libraryAutoArchiveAfterHours,
    });
}

} // namespace qb
