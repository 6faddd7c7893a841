#include "features/auth/data/mock/mock_auth_gateway.h"

#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

const QString kSessionPreference = QStringLiteral("mock.session");

} // namespace

const QString MockAuthGateway::kIdToken = QStringLiteral(
    "eyJhbGciOiJub25lIiwidHlwIjoiSldUIn0.eyJzdWIiOiJtb2NrLW93bmVyIiwiaXNzIjoibW9jay5pbnZhbGlkIn0.bm90LXNpZ25lZC1tb2Nr");

MockAuthGateway::MockAuthGateway(std::shared_ptr<PreferencesStore> localStorage, Sleeper& sleeper)
    : _localStorage(std::move(localStorage)), _sleeper(sleeper),
      _signedIn(_localStorage->getBool(kSessionPreference).value_or(false))
{
}

std::optional<AuthIdentity> MockAuthGateway::identity() const
{
    if (!_signedIn)
        return std::nullopt;
    return AuthIdentity{.email = std::nullopt, .method = _method};
}

QCoro::Task<AuthAttempt> MockAuthGateway::signInWithGoogle()
{
    return _signIn(QStringLiteral("google"));
}

QCoro::Task<AuthAttempt> MockAuthGateway::signInWithApple()
{
    return _signIn(QStringLiteral("apple"));
}

QCoro::Task<AuthAttempt> MockAuthGateway::signInWithEmail(QString, QString)
{
    return _signIn(QStringLiteral("email"));
}

QCoro::Task<AuthAttempt> MockAuthGateway::registerWithEmail(QString, QString)
{
    return _signIn(QStringLiteral("register"));
}

QCoro::Task<AuthAttempt> MockAuthGateway::_signIn(QString via)
{
    co_await _sleeper.sleep(400ms);
    _signedIn = true;
    _method = via == u"google" ? SignInMethod::google : via == u"apple" ? SignInMethod::apple : SignInMethod::email;
    spawnDetached(_localStorage->setBool(kSessionPreference, true), QStringLiteral("MockAuthGateway.signIn"));
    Log::info(QStringLiteral("[MockAuthGateway] Signed in via ") + via);
    co_return AuthAttempt::signedIn;
}

QCoro::Task<> MockAuthGateway::sendPasswordReset(QString email)
{
    Log::info(QStringLiteral("[MockAuthGateway] Password reset requested for ") + email +
              QStringLiteral(" (no mail is sent in the mock world)"));
    co_return;
}

QCoro::Task<> MockAuthGateway::signOut()
{
    _signedIn = false;
    spawnDetached(_localStorage->remove(kSessionPreference), QStringLiteral("MockAuthGateway.signOut"));
    Log::info(QStringLiteral("[MockAuthGateway] Signed out"));
    co_return;
}

QCoro::Task<> MockAuthGateway::revokeProviderAccess()
{
    Log::info(QStringLiteral("[MockAuthGateway] Nothing to revoke in the mock world"));
    co_return;
}

QCoro::Task<std::optional<QString>> MockAuthGateway::fetchIdToken(bool)
{
    co_return _signedIn ? std::optional(kIdToken) : std::nullopt;
}

} // namespace qb
