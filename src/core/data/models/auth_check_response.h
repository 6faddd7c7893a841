#pragma once

#include "core/data/models/user_profile.h"

namespace qb {

// The answer that identifies the signed-in user; only ever read.
struct IntrospectResponse {
    QString uid;
    UserProfile user;

    static IntrospectResponse fromJson(const JsonValue& json);

    bool operator==(const IntrospectResponse&) const = default;
};

size_t qHash(const IntrospectResponse& response, size_t seed = 0) noexcept;

} // namespace qb
