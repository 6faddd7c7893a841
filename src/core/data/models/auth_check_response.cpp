/*
 * Reads the uid and the nested profile, which UserProfile parses itself, and hashes both so that
 * equal answers hash alike.
 */
#include "core/data/models/auth_check_response.h"

namespace qb {

IntrospectResponse IntrospectResponse::fromJson(const JsonValue& json)
{
    IntrospectResponse response;
    response.uid = Json::call<QString>(json, "uid");
    response.user = Json::parseJson<UserProfile>(json, "user", UserProfile::fromJson);
    return response;
}

size_t qHash(const IntrospectResponse& response, size_t seed) noexcept
{
    return qHashMulti(seed, response.uid, response.user);
}

} // namespace qb
