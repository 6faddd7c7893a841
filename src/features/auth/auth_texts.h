#pragma once

#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The sign-in screen's texts in each language; the suspension sentences are built by authErrorText from
// their parts.
struct AuthTexts {
    static QString tagline(Language language);
    static QString browserWait(Language language);
    static QString cancel(Language language);
    static QString orDivider(Language language);
    static QString continueWithEmail(Language language);
    static QString termsLead(Language language);
    static QString termsOfService(Language language);
    static QString termsJoin(Language language);
    static QString privacyPolicy(Language language);
    static QString signInMode(Language language);
    static QString signUpMode(Language language);
    static QString email(Language language);
    static QString emailHint(Language language);
    static QString password(Language language);
    static QString forgotPassword(Language language);
    static QString signIn(Language language);
    static QString createAccount(Language language);
    static QString enterEmail(Language language);
    static QString enterValidEmail(Language language);
    static QString enterPassword(Language language);
    static QString passwordTooShort(Language language);
    static QString resetSent(Language language);
    static QString continueWithGoogle(Language language);
    static QString continueWithApple(Language language);
    static QString userNotFound(Language language);
    static QString wrongPassword(Language language);
    static QString invalidCredential(Language language);
    static QString emailInUse(Language language);
    static QString weakPassword(Language language);
    static QString invalidEmail(Language language);
    static QString tooManyAttempts(Language language);
    static QString networkError(Language language);
    static QString browserUnavailable(Language language);
    static QString sessionExpired(Language language);
    static QString serverError(Language language);
    static QString authenticationFailed(Language language);
    // The suspension sentences: <address>, <rule> and <date> are inserted as they are.
    static QString closed(Language language, const QString& address);
    static QString closedFor(Language language, const QString& rule, const QString& address);
    static QString suspendedUntil(Language language, const QString& date, const QString& rule, const QString& address);

private:
    static QString writeToUs(Language language);
    static QString mistakeTail(Language language);
};

} // namespace qb
