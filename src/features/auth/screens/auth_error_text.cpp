/*
 * Turns the error kept in the auth state into the one sentence the sign-in screen shows.
 * `authErrorText()` recovers the concrete error type from the exception pointer and hands it to a
 * helper for that type; each helper picks a text by the error's code. Account suspensions take a
 * further step, as their sentence depends on which details came with the error.
 */
#include "features/auth/screens/auth_error_text.h"

#include "core/app/config/app_config.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/formatting/date_skeleton.h"
#include "core/utils/logging/log.h"
#include "core/widgets/widget_texts.h"
#include "features/auth/auth_texts.h"
#include "features/auth/models/auth_failure.h"

#include <QLocale>

namespace qb {

namespace {

// The code is a string, which a switch cannot take, so it is compared with one known code after
// another.
QString failureText(const AuthFailure& failure, Language language)
{
    const QString& code = failure.code();
    if (code == AuthFailureCode::userNotFound)
        return AuthTexts::userNotFound(language);
    if (code == AuthFailureCode::wrongPassword)
        return AuthTexts::wrongPassword(language);
    if (code == AuthFailureCode::invalidCredential)
        return AuthTexts::invalidCredential(language);
    // Both codes mean that the address already belongs to an account, so they share a text.
    if (code == AuthFailureCode::emailAlreadyInUse || code == AuthFailureCode::accountExistsWithDifferentCredential)
        return AuthTexts::emailInUse(language);
    if (code == AuthFailureCode::weakPassword)
        return AuthTexts::weakPassword(language);
    if (code == AuthFailureCode::invalidEmail)
        return AuthTexts::invalidEmail(language);
    if (code == AuthFailureCode::tooManyRequests)
        return AuthTexts::tooManyAttempts(language);
    if (code == AuthFailureCode::networkRequestFailed)
        return AuthTexts::networkError(language);
    if (code == AuthFailureCode::browserUnavailable)
        return AuthTexts::browserUnavailable(language);
    // The user gets the general sentence, while the log keeps the code and the message, if there
    // is one.
    Log::warning(QStringLiteral("[authErrorText] Unmapped auth failure ") + code + QStringLiteral(": ") +
                 failure.message().value_or(QString()));
    return AuthTexts::authenticationFailed(language);
}

// Picks the most detailed sentence the error allows: no rule gives the plain closed text, even if
// an end date is present; a rule alone names the rule; a rule with an end date names both.
QString suspendedText(const ApiError& error, Language language)
{
    const QString address = AppConfig::current().supportEmail;
    if (!error.rule)
        return AuthTexts::closed(language, address);
    const QString rule = WidgetTexts::moderationRule(*error.rule, language);
    if (!error.until)
        return AuthTexts::closedFor(language, rule, address);
    // Only the app language counts here, not the system's: Russian gets Russian month names and
    // the rest English ones.
    const QLocale locale(language == Language::ru ? QStringLiteral("ru") : QStringLiteral("en"));
    // The day is that of the user's own time zone: an end at 22:30 UTC on 31 May reads as 1 June
    // at UTC+3.
    const QString date = formatSkeleton(error.until->toLocal().toDateTime(), DateSkeleton::yMMMMd, locale);
    return AuthTexts::suspendedUntil(language, date, rule, address);
}

QString apiErrorText(const ApiError& error, Language language)
{
    switch (error.code) {
    case ApiErrorCode::accountSuspended:
        return suspendedText(error, language);
    case ApiErrorCode::expiredToken:
        return AuthTexts::sessionExpired(language);
    case ApiErrorCode::rateLimitExceeded:
        return AuthTexts::tooManyAttempts(language);
    case ApiErrorCode::internalServerError:
    case ApiErrorCode::serviceUnavailable:
        return AuthTexts::serverError(language);
    default:
        return AuthTexts::authenticationFailed(language);
    }
}

} // namespace

std::optional<QString> authErrorText(const std::exception_ptr& error, Language language)
{
    // A null pointer means there is no error, which is what folds the banner away.
    if (!error)
        return std::nullopt;
    if (const auto* failure = errorAs<AuthFailure>(error))
        return failureText(*failure, language);
    if (const auto* apiError = errorAs<ApiError>(error))
        return apiErrorText(*apiError, language);
    return AuthTexts::authenticationFailed(language);
}

} // namespace qb
