#pragma once

#include "core/utils/controllers/state_controller.h"
#include "features/auth/models/auth_attempt.h"
#include "features/auth/models/auth_identity.h"
#include "features/auth/state/auth_state.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qb {

class AuthGateway;
class LarkMoorAPI;
class LocalTraces;
class PreferencesStore;
class ProfileStateController;
class TokenStorage;

// Turns the sign-in gateway into application state: runs every sign-in, registration, reset, sign-out
// and account deletion as a queued operation, verifies the session with the back end and fills or
// empties the profile, which is what signed in means to the rest of the application. The profile
// controller is shared with the root that owns both.
//
// The e-mail and the password of the e-mail operations travel only with their operation (its queued
// closure, then its frame): no metadata, log line or error text of this class holds them.
class AuthStateController : public StateController<AuthState> {
    struct Made {
    private:
        Made() = default;
        friend class AuthStateController;
    };

public:
    // Made through makeController. With a session held by the gateway it starts loading and its
    // verification is under way when this returns; otherwise it is idle.
    static std::shared_ptr<AuthStateController>
    make(std::shared_ptr<LarkMoorAPI> api, std::shared_ptr<AuthGateway> authGateway,
         std::shared_ptr<ProfileStateController> profileController, std::shared_ptr<TokenStorage> tokenStorage,
         std::shared_ptr<LocalTraces> localTraces, std::shared_ptr<PreferencesStore> localStorage);

    // For make only.
    AuthStateController(Made, std::shared_ptr<LarkMoorAPI> api, std::shared_ptr<AuthGateway> authGateway,
                        std::shared_ptr<ProfileStateController> profileController,
                        std::shared_ptr<TokenStorage> tokenStorage, std::shared_ptr<LocalTraces> localTraces,
                        std::shared_ptr<PreferencesStore> localStorage);

    // Every operation but deleteAccount never fails: its failure is kept in the state as `error`, with
    // `stateType` failure.
    [[nodiscard]] QCoro::Task<> verifyToken();
    [[nodiscard]] QCoro::Task<> signInWithGoogle();
    [[nodiscard]] QCoro::Task<> signInWithApple();
    [[nodiscard]] QCoro::Task<> signInWithEmail(QString email, QString password);
    [[nodiscard]] QCoro::Task<> registerWithEmail(QString email, QString password);
    // Ends idle without an error when the mail went out.
    [[nodiscard]] QCoro::Task<> resetPassword(QString email);
    [[nodiscard]] QCoro::Task<> logout();
    // A failure leaves everything as it was and reaches the caller.
    [[nodiscard]] QCoro::Task<> deleteAccount();

    // Immediate, outside the queue: a waiting browser sign-in holds the queue until it ends.
    void cancelSignIn();
    void clearError();
    std::optional<AuthIdentity> identity() const;

private:
    using Attempt = std::function<QCoro::Task<AuthAttempt>()>;

    [[nodiscard]] QCoro::Task<> runHandled(QString name, Body body);

    OpTask<> _verifyToken();
    OpTask<> _verifyTokenInternal();
    OpTask<> _signInThrough(Attempt attempt, bool viaBrowser);
    OpTask<> _resetPassword(QString email);
    OpTask<> _logout();
    OpTask<> _deleteAccount();
    OpTask<> _forgetSession();
    OpTask<> _endPushRegistration();

    void _handleError(std::exception_ptr error);

    std::shared_ptr<LarkMoorAPI> _api;
    std::shared_ptr<AuthGateway> _authGateway;
    std::shared_ptr<ProfileStateController> _profileController;
    std::shared_ptr<TokenStorage> _tokenStorage;
    std::shared_ptr<LocalTraces> _localTraces;
    std::shared_ptr<PreferencesStore> _localStorage;
};

} // namespace qb
