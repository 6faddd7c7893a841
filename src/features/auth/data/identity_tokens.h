#pragma once

#include <QString>
#include <chrono>

namespace qb {

// The tokens of a session as the identity service hands them out. Secrets: never printed.
struct IdentityTokens {
    std::chrono::seconds expiresIn{0};
    QString idToken = {};
    QString refreshToken = {};
    QString uid = {};

    bool operator==(const IdentityTokens&) const = default;
};

} // namespace qb
