#pragma once

#include "json/app_exception.h"

#include <QLatin1String>
#include <optional>

namespace qb {

// A sign-in failure the gateway recognises. The kebab-case code keys the texts of the sign-in screen; the
// message is for the log only and never shown.
class AuthFailure : public AppException {
public:
    explicit AuthFailure(QString code, std::optional<QString> message = std::nullopt);

    const QString& code() const { return _code; }
    const std::optional<QString>& message() const { return _message; }
    QString toString() const override;

private:
    QString _code;
    std::optional<QString> _message;
};

// The codes the desktop gateway raises itself and the identity service codes the sign-in screen words;
// any other is the identity service's own code in kebab case.
namespace AuthFailureCode {
inline constexpr QLatin1String userNotFound{"user-not-found"};
inline constexpr QLatin1String wrongPassword{"wrong-password"};
inline constexpr QLatin1String invalidCredential{"invalid-credential"};
inline constexpr QLatin1String emailAlreadyInUse{"email-already-in-use"};
inline constexpr QLatin1String credentialAlreadyInUse{"credential-already-in-use"};
inline constexpr QLatin1String accountExistsWithDifferentCredential{"account-exists-with-different-credential"};
inline constexpr QLatin1String weakPassword{"weak-password"};
inline constexpr QLatin1String invalidEmail{"invalid-email"};
inline constexpr QLatin1String tooManyRequests{"too-many-requests"};
inline constexpr QLatin1String userTokenExpired{"user-token-expired"};
inline constexpr QLatin1String invalidUserToken{"invalid-user-token"};
inline constexpr QLatin1String requiresRecentLogin{"requires-recent-login"};
inline constexpr QLatin1String operationNotAllowed{"operation-not-allowed"};
inline constexpr QLatin1String networkRequestFailed{"network-request-failed"};
inline constexpr QLatin1String internalError{"internal-error"};
inline constexpr QLatin1String browserUnavailable{"browser-unavailable"};
inline constexpr QLatin1String userCancelled{"user-cancelled"};
inline constexpr QLatin1String missingAuthorizationCode{"missing-authorization-code"};
} // namespace AuthFailureCode

} // namespace qb
