#pragma once

#include "core/data/models/patch.h"
#include "core/data/models/user_profile.h"

namespace qb {

// A partial profile update: every field may be absent. The two Patch fields tell untouched (absent),
// removed (clear) and set apart; the others cannot clear a field.
struct UpdateProfileRequest {
    std::optional<QString> username = {}; // normalised and checked by the caller
    std::optional<QString> name = {};
    Patch<std::optional<QString>> avatarUrl = {};
    std::optional<QString> primaryPlatformId = {};
    Patch<std::optional<qint64>> libraryAutoArchiveAfterHours = {}; // cleared: manual archiving

    // The present keys only; a cleared Patch field is written as null.
    JsonValue toJson() const;
    // The profile with the present fields replaced. Writing a field lifts its moderation mark, so that mark
    // is cleared too; everything else, updatedAt included, stays.
    UserProfile applyTo(const UserProfile& profile) const;
};

} // namespace qb
