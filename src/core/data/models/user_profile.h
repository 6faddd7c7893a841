#pragma once

#include "core/data/models/moderation_rule.h"
#include "core/data/models/patch.h"
#include "core/data/models/timestamp.h"
#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// The signed-in user's own profile. A rule field names the moderation rule under which the back end
// removed that part of the profile.
struct UserProfile {
    QString id;
    std::optional<QString> email;
    QString username;
    QString name;
    std::optional<QString> avatarUrl;
    std::optional<ModerationRule> avatarRemoved;
    std::optional<ModerationRule> nameRemoved;
    std::optional<ModerationRule> usernameRemoved;
    std::optional<QString> primaryPlatformId;
    std::optional<qint64> libraryAutoArchiveAfterHours; // none means manual archiving
    Timestamp createdAt;                                // in the zone the back end wrote
    Timestamp updatedAt;                                // in the zone the back end wrote

    static UserProfile fromJson(const JsonValue& json);
    JsonValue toJson() const;

    // id, email and createdAt never change.
    struct Changes {
        std::optional<QString> username = {};
        std::optional<QString> name = {};
        Patch<std::optional<QString>> avatarUrl = {};
        Patch<std::optional<ModerationRule>> avatarRemoved = {};
        Patch<std::optional<ModerationRule>> nameRemoved = {};
        Patch<std::optional<ModerationRule>> usernameRemoved = {};
        Patch<std::optional<QString>> primaryPlatformId = {};
        Patch<std::optional<qint64>> libraryAutoArchiveAfterHours = {};
        std::optional<Timestamp> updatedAt = {};
    };
    UserProfile copyWith(const Changes& changes) const;

    bool operator==(const UserProfile&) const = default;
};

size_t qHash(const UserProfile& profile, size_t seed = 0) noexcept;

} // namespace qb
