#pragma once

#include "features/auth/models/auth_attempt.h"
#include "features/auth/models/auth_identity.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace qb {

// The one way the application signs a user in and out and obtains the ID token for the back end.
// Recognised failures are AuthFailure; others pass through. A cancel is an AuthAttempt, never a failure.
class AuthGateway {
public:
    virtual ~AuthGateway() = default;

    virtual bool hasSession() const = 0;
    // None while signed out.
    virtual std::optional<AuthIdentity> identity() const = 0;
    // Whether the provider sign-ins continue in the external browser.
    virtual bool usesBrowser() const = 0;

    [[nodiscard]] virtual QCoro::Task<AuthAttempt> signInWithGoogle() = 0;
    [[nodiscard]] virtual QCoro::Task<AuthAttempt> signInWithApple() = 0;
    [[nodiscard]] virtual QCoro::Task<AuthAttempt> signInWithEmail(QString email, QString password) = 0;
    [[nodiscard]] virtual QCoro::Task<AuthAttempt> registerWithEmail(QString email, QString password) = 0;
    [[nodiscard]] virtual QCoro::Task<> sendPasswordReset(QString email) = 0;
    // The current ID token, or none without a session. Concurrent refreshes share one request.
    [[nodiscard]] QCoro::Task<std::optional<QString>> idToken(bool forceRefresh = false)
    {
        return fetchIdToken(forceRefresh);
    }
    // A waiting provider sign-in completes with cancelled; without one, nothing happens.
    virtual void abandonSignIn() = 0;
    // Afterwards there is no session, identity or token.
    [[nodiscard]] virtual QCoro::Task<> signOut() = 0;
    // Removes the application's access at the identity provider, before the account is deleted.
    [[nodiscard]] virtual QCoro::Task<> revokeProviderAccess() = 0;

protected:
    // Implementations override this; callers use idToken, whose default argument then holds everywhere.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> fetchIdToken(bool forceRefresh) = 0;
};

} // namespace qb
