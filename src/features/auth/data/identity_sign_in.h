#pragma once

#include "features/auth/data/identity_tokens.h"

#include <optional>

namespace qb {

// A sign-in or registration the identity service accepted.
struct IdentitySignIn {
    std::optional<QString> email = {}; // as the service reported it
    IdentityTokens tokens = {};

    bool operator==(const IdentitySignIn&) const = default;
};

} // namespace qb
