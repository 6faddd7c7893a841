#pragma once

#include "features/auth/models/sign_in_method.h"

#include <QString>
#include <optional>

namespace qb {

// Who is signed in, as the gateway reports it.
struct AuthIdentity {
    std::optional<QString> email;
    SignInMethod method = SignInMethod::email;

    bool operator==(const AuthIdentity&) const = default;
};

} // namespace qb
