/*
 * Runs sign-in, verification, sign-out and account deletion, and publishes their progress as an
 * AuthState. Public methods wrap a private coroutine in a named operation; apart from account
 * deletion, these pass failures to _handleError. Each sign-in method goes through _signInThrough
 * and, once the gateway reports success, through _verifyTokenInternal, which stores the token, has
 * the back end confirm the user and sets the profile. Signing out and deleting an account share
 * _forgetSession, which undoes this in a fixed order.
 */
#include "features/auth/state/auth_state_controller.h"

#include "core/data/models/auth_check_response.h"
#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/logging/log.h"
#include "features/auth/models/auth_gateway.h"
#include "features/profile/state/profile_state_controller.h"
#include "http_middleware/token_storage.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kPushToken = QStringLiteral("fcm_token");
const QString kPushEnabled = QStringLiteral("notifications_enabled");

// Made on this side without any request: verification throws it when there is no session or no
// usable token.
ApiError noToken(QString detail)
{
    return ApiError(QStringLiteral("about:blank"), 401, ApiErrorCode::noToken, std::move(detail));
}

} // namespace

std::shared_ptr<AuthStateController>
AuthStateController::make(std::shared_ptr<LarkMoorAPI> api, std::shared_ptr<AuthGateway> authGateway,
                          std::shared_ptr<ProfileStateController> profileController,
                          std::shared_ptr<TokenStorage> tokenStorage, std::shared_ptr<LocalTraces> localTraces,
                          std::shared_ptr<PreferencesStore> localStorage)
{
    auto controller = makeController<AuthStateController>(Made{}, std::move(api), std::move(authGateway),
                                                          std::move(profileController), std::move(tokenStorage),
                                                          std::move(localTraces), std::move(localStorage));
    // A queue runs only once the controller is held, so a restored session is verified from here.
    if (controller->_authGateway->hasSession())
        spawnDetached(controller->verifyToken(), QStringLiteral("AuthStateController start"));
    return controller;
}

// The base class is initialised before the members, so the session is checked while the parameter
// still holds the gateway. A restored session starts as loading, and idle is not shown before its
// verification.
AuthStateController::AuthStateController(Made, std::shared_ptr<LarkMoorAPI> api,
                                         std::shared_ptr<AuthGateway> authGateway,
                                         std::shared_ptr<ProfileStateController> profileController,
                                         std::shared_ptr<TokenStorage> tokenStorage,
                                         std::shared_ptr<LocalTraces> localTraces,
                                         std::shared_ptr<PreferencesStore> localStorage)
    : StateController(AuthState{.stateType = authGateway->hasSession() ? StateType::loading : StateType::idle}),
      _api(std::move(api)), _authGateway(std::move(authGateway)), _profileController(std::move(profileController)),
      _tokenStorage(std::move(tokenStorage)), _localTraces(std::move(localTraces)),
      _localStorage(std::move(localStorage))
{
}

QCoro::Task<> AuthStateController::runHandled(QString name, Body body)
{
    return run(std::move(name), std::move(body), [this](std::exception_ptr error) { _handleError(error); });
}

QCoro::Task<> AuthStateController::verifyToken()
{
    return runHandled(QStringLiteral("verify token"), [this] { return _verifyToken(); });
}

QCoro::Task<> AuthStateController::signInWithGoogle()
{
    return runHandled(QStringLiteral("sign in with google"),
                      [this] { return _signInThrough([this] { return _authGateway->signInWithGoogle(); }, true); });
}

QCoro::Task<> AuthStateController::signInWithApple()
{
    return runHandled(QStringLiteral("sign in with apple"),
                      [this] { return _signInThrough([this] { return _authGateway->signInWithApple(); }, true); });
}

QCoro::Task<> AuthStateController::signInWithEmail(QString email, QString password)
{
    // The lambdas copy the email and password, so they do not depend on this call's parameters
    // still existing when the operation runs. _signInThrough takes the attempt by value, which
    // keeps the copies alive across its awaits.
    return runHandled(QStringLiteral("sign in with email"), [this, email, password] {
        return _signInThrough([this, email, password] { return _authGateway->signInWithEmail(email, password); },
                              false);
    });
}

QCoro::Task<> AuthStateController::registerWithEmail(QString email, QString password)
{
    return runHandled(QStringLiteral("register with email"), [this, email, password] {
        return _signInThrough([this, email, password] { return _authGateway->registerWithEmail(email, password); },
                              false);
    });
}

QCoro::Task<> AuthStateController::resetPassword(QString email)
{
    return runHandled(QStringLiteral("reset password"), [this, email] { return _resetPassword(email); });
}

QCoro::Task<> AuthStateController::logout()
{
    return runHandled(QStringLiteral("logout"), [this] { return _logout(); });
}

QCoro::Task<> AuthStateController::deleteAccount()
{
    // Does not go through runHandled, so _handleError is not installed for this operation.
    return rethrowing(QStringLiteral("delete account"), [this] { return _deleteAccount(); });
}

void AuthStateController::cancelSignIn()
{
    // Touches no state itself: if the pending attempt then ends as cancelled, _signInThrough
    // returns the state to idle.
    _authGateway->abandonSignIn();
}

void AuthStateController::clearError()
{
    setState(state().copyWith({.error = clear}));
}

std::optional<AuthIdentity> AuthStateController::identity() const
{
    return _authGateway->identity();
}

void AuthStateController::_handleError(std::exception_ptr error)
{
    // awaitingBrowser is carried over unchanged, which is why _signInThrough has to reset it
    // before it rethrows.
    setState(state().copyWith({.stateType = StateType::failure, .error = error}));
}

// After every await below, a disposed controller stops: its root is gone, and a late answer must write
// no token, claim no traces and set no profile.

OpTask<> AuthStateController::_verifyToken()
{
    setState(state().copyWith({.stateType = StateType::loading, .error = clear}));
    co_await _verifyTokenInternal();
}

// Expects the caller to have set the loading state, as both _verifyToken and _signInThrough do. A
// missing session or an empty token throws before the storage is touched; a failure after the
// token is stored empties it again.
OpTask<> AuthStateController::_verifyTokenInternal()
{
    if (!_authGateway->hasSession())
        throw noToken(QStringLiteral("No signed-in session"));
    const std::optional<QString> token = co_await _authGateway->idToken();
    if (isDisposed())
        co_return;
    if (!token || token->isEmpty())
        throw noToken(QStringLiteral("Failed to get session token"));
    _tokenStorage->setAccessToken(*token);
    Log::debug(QStringLiteral("[AuthStateController] Token saved to storage"));
    std::exception_ptr failure;
    try {
        const IntrospectResponse introspected = co_await _api->authIntrospectWithAutoRegister();
        if (isDisposed())
            co_return;
        // The local traces are claimed for this user before the profile is set, so a failed claim
        // leaves the profile as it was.
        co_await _localTraces->claim(introspected.uid);
        if (isDisposed())
            co_return;
        // Set before the state turns idle, so whoever reacts to idle already finds the profile in
        // place.
        _profileController->setProfile(introspected.user);
        setState(state().copyWith({.stateType = StateType::idle}));
        Log::info(QStringLiteral("[AuthStateController] User verified: ") + introspected.uid);
    } catch (...) {
        // Kept so that the token can be emptied first; a failed claim takes this path as well as a
        // failed request.
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The gateway stays signed in, so Retry or the next start can verify again; the refused token goes.
    if (!isDisposed())
        _tokenStorage->setAccessToken(QString());
    std::rethrow_exception(failure);
}

// Runs one attempt to its end, with three outcomes: an exception is rethrown, a cancelled attempt
// goes back to idle without an error, and anything else goes on to verification. For email
// attempts viaBrowser is false, so awaitingBrowser stays false whatever the gateway says.
OpTask<> AuthStateController::_signInThrough(Attempt attempt, bool viaBrowser)
{
    setState(state().copyWith({.stateType = StateType::loading,
                               .error = clear,
                               .awaitingBrowser = viaBrowser && _authGateway->usesBrowser()}));
    // Only a starting value: it is not read when the attempt throws.
    AuthAttempt result = AuthAttempt::cancelled;
    std::exception_ptr failure;
    try {
        const AuthAttempt ended = co_await attempt();
        result = ended;
    } catch (...) {
        failure = std::current_exception();
    }
    // The browser wait ends before a failure reaches the error handler.
    if (!isDisposed())
        setState(state().copyWith({.awaitingBrowser = false}));
    if (failure)
        std::rethrow_exception(failure);
    if (isDisposed())
        co_return;
    if (result == AuthAttempt::cancelled) {
        setState(state().copyWith({.stateType = StateType::idle}));
        co_return;
    }
    // The state is still loading here, so sign-in and verification appear as one uninterrupted
    // wait.
    co_await _verifyTokenInternal();
}

OpTask<> AuthStateController::_resetPassword(QString email)
{
    setState(state().copyWith({.stateType = StateType::loading, .error = clear}));
    // If this throws, the idle state below is skipped and the failure goes to _handleError through
    // runHandled.
    co_await _authGateway->sendPasswordReset(email);
    if (isDisposed())
        co_return;
    setState(state().copyWith({.stateType = StateType::idle}));
}

OpTask<> AuthStateController::_logout()
{
    co_await _forgetSession();
    if (isDisposed())
        co_return;
    Log::info(QStringLiteral("[AuthStateController] Logged out"));
}

// The session is forgotten last. If revoking the provider's access or deleting the account throws,
// the user stays signed in with token, profile and traces untouched, and can try again.
OpTask<> AuthStateController::_deleteAccount()
{
    co_await _authGateway->revokeProviderAccess();
    if (isDisposed())
        co_return;
    co_await _api->deleteAccount();
    if (isDisposed())
        co_return;
    co_await _forgetSession();
    if (isDisposed())
        co_return;
    Log::info(QStringLiteral("[AuthStateController] Account deleted"));
}

OpTask<> AuthStateController::_forgetSession()
{
    // Comes first, while the session and its access token are still in place for the request it
    // makes.
    co_await _endPushRegistration();
    if (isDisposed())
        co_return;
    // If signing out throws, nothing below runs, so the token, profile and traces stay together
    // with the session.
    co_await _authGateway->signOut();
    if (isDisposed())
        co_return;
    _tokenStorage->setAccessToken(QString());
    _profileController->clearProfile();
    co_await _localTraces->wipe();
    if (isDisposed())
        co_return;
    // A fresh state rather than a copy: it also drops an earlier error and the browser flag.
    setState(AuthState{});
}

// A push registration would outlive the session otherwise: the back end would go on notifying this
// device for an account nobody is signed in to.
OpTask<> AuthStateController::_endPushRegistration()
{
    const std::optional<QString> pushToken = _localStorage->getString(kPushToken);
    // Without a stored push token there is nothing to withdraw, and the enabled flag is left as it
    // is.
    if (!pushToken)
        co_return;
    try {
        co_await _api->deleteFcmToken(*pushToken);
    } catch (const AppException& error) {
        // An AppException is only logged, so a failed request does not keep the user from signing
        // out; both keys are still removed below. Other exceptions pass through and stop the
        // sign-out.
        Log::warning(QStringLiteral("[AuthStateController] Failed to delete the push token: ") + error.toString());
    }
    if (isDisposed())
        co_return;
    // The token goes last because its presence is what starts this clean-up: if removing the flag
    // throws, the next sign-out finds the token and comes here again.
    co_await _localStorage->remove(kPushEnabled);
    co_await _localStorage->remove(kPushToken);
}

} // namespace qb
