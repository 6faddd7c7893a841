#include "features/auth/data/identity_service_codes.h"

#include "features/auth/models/auth_failure.h"

#include <QRegularExpression>
#include <array>

namespace qb {

namespace {

constexpr std::array<std::pair<QLatin1String, QLatin1String>, 16> serviceCodes{{
    {QLatin1String("EMAIL_NOT_FOUND"), AuthFailureCode::userNotFound},
    {QLatin1String("INVALID_PASSWORD"), AuthFailureCode::wrongPassword},
    {QLatin1String("INVALID_LOGIN_CREDENTIALS"), AuthFailureCode::invalidCredential},
    {QLatin1String("INVALID_IDP_RESPONSE"), AuthFailureCode::invalidCredential},
    {QLatin1String("INVALID_PENDING_TOKEN"), AuthFailureCode::invalidCredential},
    {QLatin1String("MISSING_OR_INVALID_NONCE"), AuthFailureCode::invalidCredential},
    {QLatin1String("EMAIL_EXISTS"), AuthFailureCode::emailAlreadyInUse},
    {QLatin1String("FEDERATED_USER_ID_ALREADY_LINKED"), AuthFailureCode::credentialAlreadyInUse},
    {QLatin1String("TOO_MANY_ATTEMPTS_TRY_LATER"), AuthFailureCode::tooManyRequests},
    {QLatin1String("RESET_PASSWORD_EXCEED_LIMIT"), AuthFailureCode::tooManyRequests},
    {QLatin1String("QUOTA_EXCEEDED"), AuthFailureCode::tooManyRequests},
    {QLatin1String("TOKEN_EXPIRED"), AuthFailureCode::userTokenExpired},
    {QLatin1String("USER_NOT_FOUND"), AuthFailureCode::userTokenExpired},
    {QLatin1String("INVALID_ID_TOKEN"), AuthFailureCode::invalidUserToken},
    {QLatin1String("CREDENTIAL_TOO_OLD_LOGIN_AGAIN"), AuthFailureCode::requiresRecentLogin},
    {QLatin1String("PASSWORD_LOGIN_DISABLED"), AuthFailureCode::operationNotAllowed},
}};

} // namespace

QString authFailureCodeFor(const QString& serviceCode)
{
    for (const auto& [service, ours] : serviceCodes) {
        if (serviceCode == service)
            return ours;
    }
    static const QRegularExpression separators(QStringLiteral("[_\\s]+"));
    return serviceCode.toLower().replace(separators, QStringLiteral("-"));
}

} // namespace qb
