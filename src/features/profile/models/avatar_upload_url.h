#pragma once

#include "json/json_type.h"

#include <QString>

namespace qb {

// The presigned slot for an avatar image. The upload URL is a credential: it is never logged.
struct AvatarUploadUrl {
    QString uploadUrl; // where the image bytes are PUT
    QString objectUrl; // where the uploaded image is served; it becomes the profile's avatarUrl

    static AvatarUploadUrl fromJson(const JsonValue& json);

    bool operator==(const AvatarUploadUrl&) const = default;
};

} // namespace qb
