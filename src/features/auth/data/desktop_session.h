#pragma once

#include "json/json_type.h"

#include <QList>
#include <QString>
#include <optional>

namespace qb {

// The signed-in session kept across restarts. Only the long-lived refresh token is kept, never an ID token.
struct DesktopSession {
    QString refreshToken = {};
    QString uid = {};
    std::optional<QString> email = {};
    // The identity service's ids of the providers linked to the account; empty when the lookup failed.
    QList<QString> providerIds = {};

    // Exactly refreshToken, uid, email (null when none) and providerIds, in that order.
    JsonValue toJson() const;
    // Fails with the JSON reader's ArgumentError when a key is missing or of another type.
    static DesktopSession fromJson(const JsonValue& json);

    // "DesktopSession(uid: <uid>, providerIds: [<ids>])": the refresh token is a secret and the e-mail
    // personal, so neither is printed.
    QString toString() const;

    bool operator==(const DesktopSession&) const = default;
};

} // namespace qb
