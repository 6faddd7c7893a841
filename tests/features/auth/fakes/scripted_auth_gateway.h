#pragma once

#include "core/utils/async/shared_result.h"
#include "features/auth/models/auth_failure.h"
#include "features/auth/models/auth_gateway.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

namespace qb {

// A gateway whose answers the test sets: what every sign-in gives, whether a provider sign-in waits for
// the browser until it is abandoned, and whether the token refresh fails. It records each call by name.
class ScriptedAuthGateway final : public AuthGateway {
public:
    // The ID token of a session.
    static inline const QString kIdToken = QStringLiteral("scripted-id-token");

    bool hasSession() const override { return session; }
    std::optional<AuthIdentity> identity() const override;
    bool usesBrowser() const override { return browser; }

    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithGoogle() override { return answer("signInWithGoogle", true); }
    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithApple() override { return answer("signInWithApple", true); }
    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithEmail(QString, QString) override
    {
        return answer("signInWithEmail", false);
    }
    [[nodiscard]] QCoro::Task<AuthAttempt> registerWithEmail(QString, QString) override
    {
        return answer("registerWithEmail", false);
    }
    [[nodiscard]] QCoro::Task<> sendPasswordReset(QString email) override;
    // A waiting provider sign-in ends cancelled.
    void abandonSignIn() override;
    [[nodiscard]] QCoro::Task<> signOut() override;
    [[nodiscard]] QCoro::Task<> revokeProviderAccess() override;

    bool session = false;
    bool browser = true;
    // What the next sign-in gives; signedIn starts a session.
    std::variant<AuthAttempt, AuthFailure> signIn = AuthAttempt::signedIn;
    // Provider sign-ins wait until abandoned.
    bool browserWaits = false;
    // The refresh fails with it, and the session is forgotten, as a disabled account's is.
    std::optional<AuthFailure> refreshFailure;
    QStringList calls;

protected:
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchIdToken(bool forceRefresh) override;

private:
    [[nodiscard]] QCoro::Task<AuthAttempt> answer(QString call, bool provider);

    std::shared_ptr<SharedResult<AuthAttempt>> _waiting;
};

} // namespace qb
