#pragma once

#include "core/utils/async/sleeper.h"
#include "features/auth/models/auth_gateway.h"
#include "features/auth/models/sign_in_method.h"

#include <memory>

namespace qb {

class PreferencesStore;

// The sign-in of the mock environment: checks no credentials, opens no browser, talks to no identity
// service. Whether someone is signed in survives restarts through "mock.session"; the method does not.
class MockAuthGateway final : public AuthGateway {
public:
    // An unsigned placeholder in JWT compact form; the mock back end never reads it.
    static const QString kIdToken;

    explicit MockAuthGateway(std::shared_ptr<PreferencesStore> localStorage, Sleeper& sleeper = Sleeper::current());

    bool hasSession() const override { return _signedIn; }
    std::optional<AuthIdentity> identity() const override;
    // Provider sign-ins never wait for a browser here.
    bool usesBrowser() const override { return false; }

    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithGoogle() override;
    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithApple() override;
    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithEmail(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<AuthAttempt> registerWithEmail(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<> sendPasswordReset(QString email) override;
    void abandonSignIn() override {}
    [[nodiscard]] QCoro::Task<> signOut() override;
    [[nodiscard]] QCoro::Task<> revokeProviderAccess() override;

protected:
    // The same token with or without a forced refresh.
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchIdToken(bool forceRefresh) override;

private:
    [[nodiscard]] QCoro::Task<AuthAttempt> _signIn(QString via);

    std::shared_ptr<PreferencesStore> _localStorage;
    Sleeper& _sleeper;
    bool _signedIn;
    SignInMethod _method = SignInMethod::email;
};

} // namespace qb
