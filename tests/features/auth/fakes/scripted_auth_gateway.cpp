#include "features/auth/fakes/scripted_auth_gateway.h"

namespace qb {

namespace {

QCoro::Task<AuthAttempt> scriptedBrowserWait(std::shared_ptr<SharedResult<AuthAttempt>> browser)
{
    co_return co_await browser->wait();
}

QCoro::Task<AuthAttempt> scriptedSignIn(std::variant<AuthAttempt, AuthFailure> signIn)
{
    if (const auto* failure = std::get_if<AuthFailure>(&signIn))
        throw *failure;
    co_return std::get<AuthAttempt>(signIn);
}

QCoro::Task<std::optional<QString>> scriptedToken(std::optional<QString> token, std::optional<AuthFailure> failure)
{
    if (failure)
        throw *failure;
    co_return token;
}

QCoro::Task<> scriptedDone()
{
    co_return;
}

} // namespace

std::optional<AuthIdentity> ScriptedAuthGateway::identity() const
{
    if (!session)
        return std::nullopt;
    return AuthIdentity{.email = std::nullopt, .method = SignInMethod::email};
}

QCoro::Task<AuthAttempt> ScriptedAuthGateway::answer(QString call, bool provider)
{
    calls << call;
    if (provider && browserWaits) {
        _waiting = SharedResult<AuthAttempt>::create();
        return scriptedBrowserWait(_waiting);
    }
    const auto* attempt = std::get_if<AuthAttempt>(&signIn);
    if (attempt && *attempt == AuthAttempt::signedIn)
        session = true;
    return scriptedSignIn(signIn);
}

QCoro::Task<> ScriptedAuthGateway::sendPasswordReset(QString)
{
    calls << QStringLiteral("sendPasswordReset");
    return scriptedDone();
}

void ScriptedAuthGateway::abandonSignIn()
{
    calls << QStringLiteral("abandonSignIn");
    if (auto waiting = std::exchange(_waiting, nullptr))
        waiting->resolve(AuthAttempt::cancelled);
}

QCoro::Task<> ScriptedAuthGateway::signOut()
{
    calls << QStringLiteral("signOut");
    session = false;
    return scriptedDone();
}

QCoro::Task<> ScriptedAuthGateway::revokeProviderAccess()
{
    calls << QStringLiteral("revokeProviderAccess");
    return scriptedDone();
}

QCoro::Task<std::optional<QString>> ScriptedAuthGateway::fetchIdToken(bool)
{
    if (refreshFailure)
        session = false;
    return scriptedToken(session ? std::optional(kIdToken) : std::nullopt, refreshFailure);
}

} // namespace qb
