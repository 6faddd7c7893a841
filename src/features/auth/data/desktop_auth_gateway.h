#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/shared_result.h"
#include "features/auth/data/desktop_session.h"
#include "features/auth/data/identity_sign_in.h"
#include "features/auth/data/provider_credential.h"
#include "features/auth/models/auth_gateway.h"
#include "features/auth/models/browser_intent.h"

#include <memory>

namespace qb {

class BrowserArrival;
class BrowserSignIn;
class IdentityToolkit;
class SessionStore;

// The production gateway: real accounts at the identity service, provider sign-in in the system browser,
// the session in the secure store. ID tokens live only in memory; concurrent refreshes share one request.
class DesktopAuthGateway final : public AuthGateway {
public:
    DesktopAuthGateway(std::shared_ptr<IdentityToolkit> toolkit, std::shared_ptr<SessionStore> store,
                       std::shared_ptr<BrowserSignIn> browser, Clock& clock = Clock::current());
    ~DesktopAuthGateway() override;

    // Reads the stored session; start-up waits for it before any view exists.
    [[nodiscard]] QCoro::Task<> restore();

    bool hasSession() const override { return _session != nullptr; }
    std::optional<AuthIdentity> identity() const override;
    bool usesBrowser() const override { return true; }

    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithGoogle() override;
    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithApple() override;
    [[nodiscard]] QCoro::Task<AuthAttempt> signInWithEmail(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<AuthAttempt> registerWithEmail(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<> sendPasswordReset(QString email) override;
    void abandonSignIn() override;
    [[nodiscard]] QCoro::Task<> signOut() override;
    [[nodiscard]] QCoro::Task<> revokeProviderAccess() override;

protected:
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchIdToken(bool forceRefresh) override;

private:
    // Held by pointer: a refresh knows its session by identity, so a sign-out or a new sign-in meanwhile
    // is noticed even when the values match.
    using Session = std::shared_ptr<const DesktopSession>;
    // A provider credential that collided with an account of the same e-mail, waiting to be linked to it.
    struct WaitingKey {
        ProviderCredential credential;
        QString email;
    };

    [[nodiscard]] QCoro::Task<AuthAttempt> _guard(QCoro::Task<AuthAttempt> signingIn);
    [[nodiscard]] QCoro::Task<AuthAttempt> _adopting(QCoro::Task<IdentitySignIn> signingIn);
    [[nodiscard]] QCoro::Task<> _adopt(IdentitySignIn signIn);
    [[nodiscard]] QCoro::Task<AuthAttempt> _signInViaBrowser(SignInMethod method);
    [[nodiscard]] QCoro::Task<> _signInWithCredential(ProviderCredential credential);
    // Answers the browser once `work` ends: the plain done page, or "failed" and the error passed on.
    [[nodiscard]] static QCoro::Task<> _answering(BrowserArrival arrival, QCoro::Task<> work);
    [[nodiscard]] QCoro::Task<> _revokeAppleAccess(ProviderCredential credential);
    [[nodiscard]] QCoro::Task<> _linkWaitingKey();
    [[nodiscard]] QCoro::Task<QString> _refresh(Session session);
    [[nodiscard]] QCoro::Task<> _setSession(DesktopSession session);
    void _remember(const IdentityTokens& tokens);
    void _forget();

    std::shared_ptr<IdentityToolkit> _toolkit;
    std::shared_ptr<SessionStore> _store;
    std::shared_ptr<BrowserSignIn> _browser;
    Clock& _clock;

    Session _session;
    std::optional<QString> _idToken;
    // Monotonic microseconds of the clock: the cached token is used while the clock is before this.
    std::optional<qint64> _expiresAt;
    std::shared_ptr<SharedResult<QString>> _refreshing;
    std::optional<WaitingKey> _waitingKey;
};

} // namespace qb
