#include "features/auth/data/desktop_auth_gateway.h"

#include "core/utils/logging/log.h"
#include "features/auth/data/browser_sign_in.h"
#include "features/auth/data/identity_toolkit.h"
#include "features/auth/data/idp_collision.h"
#include "features/auth/data/session_store.h"
#include "features/auth/models/auth_failure.h"

#include <QStringList>
#include <chrono>
#include <utility>

namespace qb {

namespace {

using namespace std::chrono_literals;

// A cached token is given up this long before the service says it expires.
constexpr std::chrono::microseconds expiryMargin = 120s;

// Refresh failures by which the service says the session is over.
bool endsSession(const QString& code)
{
    static const QStringList codes{QStringLiteral("user-token-expired"),    QStringLiteral("user-disabled"),
                                   QStringLiteral("user-not-found"),        QStringLiteral("invalid-refresh-token"),
                                   QStringLiteral("missing-refresh-token"), QStringLiteral("invalid-grant-type")};
    return codes.contains(code);
}

} // namespace

DesktopAuthGateway::DesktopAuthGateway(std::shared_ptr<IdentityToolkit> toolkit, std::shared_ptr<SessionStore> store,
                                       std::shared_ptr<BrowserSignIn> browser, Clock& clock)
    : _toolkit(std::move(toolkit)), _store(std::move(store)), _browser(std::move(browser)), _clock(clock)
{
}

DesktopAuthGateway::~DesktopAuthGateway() = default;

QCoro::Task<> DesktopAuthGateway::restore()
{
    std::optional<DesktopSession> stored = co_await _store->read();
    if (!stored)
        co_return;
    _session = std::make_shared<const DesktopSession>(std::move(*stored));
    Log::info(QStringLiteral("[DesktopAuthGateway] Session restored for ") + _session->uid);
}

std::optional<AuthIdentity> DesktopAuthGateway::identity() const
{
    if (!_session)
        return std::nullopt;
    const QList<QString>& providers = _session->providerIds;
    const SignInMethod method = providers.contains(IdentityToolkit::appleProviderId)    ? SignInMethod::apple
                                : providers.contains(IdentityToolkit::googleProviderId) ? SignInMethod::google
                                                                                        : SignInMethod::email;
    return AuthIdentity{.email = _session->email, .method = method};
}

QCoro::Task<AuthAttempt> DesktopAuthGateway::signInWithGoogle()
{
    return _guard(_signInViaBrowser(SignInMethod::google));
}

QCoro::Task<AuthAttempt> DesktopAuthGateway::signInWithApple()
{
    return _guard(_signInViaBrowser(SignInMethod::apple));
}

QCoro::Task<AuthAttempt> DesktopAuthGateway::signInWithEmail(QString email, QString password)
{
    return _guard(_adopting(_toolkit->signInWithPassword(std::move(email), std::move(password))));
}

QCoro::Task<AuthAttempt> DesktopAuthGateway::registerWithEmail(QString email, QString password)
{
    return _guard(_adopting(_toolkit->signUp(std::move(email), std::move(password))));
}

QCoro::Task<> DesktopAuthGateway::sendPasswordReset(QString email)
{
    return _toolkit->sendPasswordReset(std::move(email));
}

void DesktopAuthGateway::abandonSignIn()
{
    // Linking asks nobody, so a collision is only carried within the sign-in flow it happened in.
    _waitingKey.reset();
    _browser->abandon();
}

QCoro::Task<> DesktopAuthGateway::signOut()
{
    _forget();
    co_await _store->clear();
    Log::info(QStringLiteral("[DesktopAuthGateway] Signed out"));
}

QCoro::Task<> DesktopAuthGateway::revokeProviderAccess()
{
    const std::optional<AuthIdentity> signedIn = identity();
    if (!signedIn || signedIn->method != SignInMethod::apple)
        co_return;
    const std::optional<BrowserArrival> arrival =
        co_await _browser->awaitCredential(SignInMethod::apple, BrowserIntent::reauth);
    if (!arrival)
        throw AuthFailure(AuthFailureCode::userCancelled);
    QCoro::Task<> revoking = _revokeAppleAccess(arrival->credential());
    co_await _answering(*arrival, std::move(revoking));
}

QCoro::Task<std::optional<QString>> DesktopAuthGateway::fetchIdToken(bool forceRefresh)
{
    if (!_session)
        co_return std::nullopt;
    if (!forceRefresh && _idToken && _expiresAt && _clock.elapsed() < *_expiresAt)
        co_return std::optional<QString>(_idToken); // a copy: co_return moves from a member
    if (const auto running = _refreshing) {
        const QString token = co_await running->wait();
        co_return token;
    }

    const auto refreshing = SharedResult<QString>::create();
    _refreshing = refreshing;
    std::optional<QString> token;
    std::exception_ptr error;
    try {
        const QString refreshed = co_await _refresh(_session);
        token = refreshed;
    } catch (...) {
        error = std::current_exception();
    }
    // A sign-out meanwhile has let go of this refresh already.
    if (_refreshing == refreshing)
        _refreshing.reset();
    if (error) {
        refreshing->fail(error);
        std::rethrow_exception(error);
    }
    refreshing->resolve(*token);
    co_return token;
}

QCoro::Task<AuthAttempt> DesktopAuthGateway::_guard(QCoro::Task<AuthAttempt> signingIn)
{
    try {
        const AuthAttempt attempt = co_await std::move(signingIn);
        if (attempt == AuthAttempt::signedIn)
            co_await _linkWaitingKey();
        co_return attempt;
    } catch (const IdpCollision& collision) {
        if (collision.email.isEmpty())
            _waitingKey.reset();
        else
            _waitingKey = WaitingKey{collision.credential, collision.email};
        throw AuthFailure(AuthFailureCode::accountExistsWithDifferentCredential);
    }
}

QCoro::Task<AuthAttempt> DesktopAuthGateway::_adopting(QCoro::Task<IdentitySignIn> signingIn)
{
    IdentitySignIn signIn = co_await std::move(signingIn);
    co_await _adopt(std::move(signIn));
    co_return AuthAttempt::signedIn;
}

QCoro::Task<> DesktopAuthGateway::_adopt(IdentitySignIn signIn)
{
    _remember(signIn.tokens);
    AccountLookup account{.email = signIn.email};
    try {
        AccountLookup found = co_await _toolkit->lookup(signIn.tokens.idToken);
        account = std::move(found);
    } catch (const AuthFailure& failure) {
        Log::warning(QStringLiteral("[DesktopAuthGateway] Account lookup failed (%1), keeping what the sign-in said")
                         .arg(failure.code()));
    }
    DesktopSession session{.refreshToken = signIn.tokens.refreshToken,
                           .uid = signIn.tokens.uid,
                           .email = account.email,
                           .providerIds = account.providerIds};
    co_await _setSession(std::move(session));
    Log::info(QStringLiteral("[DesktopAuthGateway] Signed in as ") + signIn.tokens.uid);
}

QCoro::Task<AuthAttempt> DesktopAuthGateway::_signInViaBrowser(SignInMethod method)
{
    const std::optional<BrowserArrival> arrival = co_await _browser->awaitCredential(method, BrowserIntent::signIn);
    if (!arrival)
        co_return AuthAttempt::cancelled;
    QCoro::Task<> signingIn = _signInWithCredential(arrival->credential());
    co_await _answering(*arrival, std::move(signingIn));
    co_return AuthAttempt::signedIn;
}

QCoro::Task<> DesktopAuthGateway::_signInWithCredential(ProviderCredential credential)
{
    IdentitySignIn signIn = co_await _toolkit->signInWithIdp(std::move(credential));
    co_await _adopt(std::move(signIn));
}

QCoro::Task<> DesktopAuthGateway::_answering(BrowserArrival arrival, QCoro::Task<> work)
{
    std::exception_ptr failure;
    try {
        co_await std::move(work);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        arrival.finish(QStringLiteral("failed"));
        std::rethrow_exception(failure);
    }
    arrival.finish();
}

QCoro::Task<> DesktopAuthGateway::_revokeAppleAccess(ProviderCredential credential)
{
    // Apple's authorization code arrives as the access token.
    if (!credential.accessToken)
        throw AuthFailure(AuthFailureCode::missingAuthorizationCode);
    const std::optional<QString> token = co_await idToken();
    if (!token)
        throw AuthFailure(AuthFailureCode::userTokenExpired);
    co_await _toolkit->revokeAppleToken(*credential.accessToken, *token);
}

QCoro::Task<> DesktopAuthGateway::_linkWaitingKey()
{
    const std::optional<WaitingKey> key = std::exchange(_waitingKey, std::nullopt);
    if (!key)
        co_return;
    const Session session = _session;
    if (!session || !_idToken || !session->email || session->email->compare(key->email, Qt::CaseInsensitive) != 0)
        co_return;
    const QString providerId = key->credential.providerId;
    std::optional<QString> problem;
    try {
        // Only the link matters; the tokens of this answer are not used.
        co_await _toolkit->signInWithIdp(key->credential, *_idToken);
        // Signed out meanwhile: writing now would bring the session back.
        if (_session == session) {
            QList<QString> providers = session->providerIds;
            providers.append(providerId);
            DesktopSession linked{.refreshToken = session->refreshToken,
                                  .uid = session->uid,
                                  .email = session->email,
                                  .providerIds = providers};
            co_await _setSession(std::move(linked));
            Log::info(QStringLiteral("[DesktopAuthGateway] Linked %1 to the account").arg(providerId));
        }
    } catch (const AppException& error) {
        problem = error.toString();
    }
    if (problem)
        Log::warning(QStringLiteral("[DesktopAuthGateway] Could not link %1: %2").arg(providerId, *problem));
}

QCoro::Task<QString> DesktopAuthGateway::_refresh(Session session)
{
    std::optional<IdentityTokens> tokens;
    std::exception_ptr failure;
    QString code;
    try {
        IdentityTokens refreshed = co_await _toolkit->refresh(session->refreshToken);
        tokens = std::move(refreshed);
    } catch (const AuthFailure& error) {
        failure = std::current_exception();
        code = error.code();
    }
    if (failure) {
        if (endsSession(code) && _session == session) {
            Log::warning(
                QStringLiteral("[DesktopAuthGateway] Session ended by the server (%1), forgetting it").arg(code));
            _forget();
            co_await _store->clear();
        }
        std::rethrow_exception(failure);
    }
    if (_session != session)
        throw AuthFailure(AuthFailureCode::userTokenExpired, QStringLiteral("session ended locally"));
    _remember(*tokens);
    if (tokens->refreshToken != session->refreshToken) {
        DesktopSession rotated{.refreshToken = tokens->refreshToken,
                               .uid = session->uid,
                               .email = session->email,
                               .providerIds = session->providerIds};
        co_await _setSession(std::move(rotated));
    }
    co_return tokens->idToken;
}

QCoro::Task<> DesktopAuthGateway::_setSession(DesktopSession session)
{
    const auto next = std::make_shared<const DesktopSession>(std::move(session));
    _session = next;
    co_await _store->write(*next);
}

void DesktopAuthGateway::_remember(const IdentityTokens& tokens)
{
    _idToken = tokens.idToken;
    _expiresAt = _clock.elapsed() + std::chrono::microseconds(tokens.expiresIn - expiryMargin).count();
}

void DesktopAuthGateway::_forget()
{
    _session.reset();
    _idToken.reset();
    _expiresAt.reset();
    _refreshing.reset();
    // Linking asks nobody, so a collision never carries over into another session.
    _waitingKey.reset();
}

} // namespace qb
