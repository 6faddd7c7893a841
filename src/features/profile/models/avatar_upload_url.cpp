/*
 * Builds the upload slot from a JSON object by reading its two string keys, uploadUrl and
 * objectUrl.
 */
#include "features/profile/models/avatar_upload_url.h"

namespace qb {

AvatarUploadUrl AvatarUploadUrl::fromJson(const JsonValue& json)
{
    AvatarUploadUrl slot;
    slot.uploadUrl = Json::call<QString>(json, "uploadUrl");
    slot.objectUrl = Json::call<QString>(json, "objectUrl");
    return slot;
}

} // namespace qb
