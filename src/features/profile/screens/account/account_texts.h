/*
 * Declares the account pages' texts as static functions with no state behind them. The caller
 * passes the language in effect and gets a QString of its own, so texts already on screen do not
 * follow a language change by themselves.
 */
#pragma once

#include "core/data/models/language.h"
#include "features/auth/models/sign_in_method.h"

#include <QString>

namespace qb {

// The account page's texts in each language: the photo, its crop page, the edit tiles, signing out and
// deleting the account.
struct AccountTexts {
    static QString profilePhoto(Language language);
    static QString done(Language language);
    static QString couldNotOpenPhoto(Language language);
    static QString couldNotSave(Language language);
    static QString displayName(Language language);
    static QString nameRule(Language language);
    static QString username(Language language);
    static QString usernameRule(Language language);
    // In this and the next two functions the reason is put into the sentence unchanged, so it
    // should already be readable in the given language.
    static QString nameRemoved(const QString& reason, Language language);
    static QString usernameRemoved(const QString& reason, Language language);
    static QString photoRemoved(const QString& reason, Language language);
    static QString changePhoto(Language language);
    static QString removePhoto(Language language);
    static QString writeToUs(const QString& address, Language language);
    // Email is the fallback: a value that matches no other method gets the email and password
    // text.
    static QString signInMethod(SignInMethod method, Language language);
    static QString signOut(Language language);
    static QString signOutQuestion(Language language);
    static QString signOutBody(Language language);
    static QString deleteAccount(Language language);
    static QString deleteQuestion(Language language);
    static QString deleteBody(Language language);
    static QString holdToDelete(Language language);
    static QString save(Language language);
    static QString usernameTaken(Language language);
    static QString rejectedByReview(Language language);
    static QString couldNotDelete(Language language);
};

} // namespace qb
