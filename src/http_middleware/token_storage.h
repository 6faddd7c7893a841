#pragma once

#include "core/utils/notifiers/value_notifier.h"

#include <QString>

namespace qb {

// The bearer token of the signed-in user, in memory only; empty when nobody is signed in. Listeners
// hear `changed()` after each change. Nothing here ever prints the token.
class TokenStorage final : public ValueNotifier<QString> {
public:
    TokenStorage() : ValueNotifier<QString>(QString()) {}

    const QString& accessToken() const { return value(); }
    // Does nothing when the token is the one held; otherwise logs that it changed (never the value),
    // stores it and notifies.
    void setAccessToken(QString token);

    // "TokenStorage(set)" or "TokenStorage(empty)"
    QString toString() const;

private:
    // Every write goes through setAccessToken, so each change is logged.
    using ValueNotifier<QString>::set;
};

} // namespace qb
