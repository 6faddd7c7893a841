/*
 * Declares the profile tab's texts as static lookups, so no object is ever needed. A view passes
 * the language it is shown in, after the enum value or name where there is one, and gets a
 * finished string. Nothing here notices a language change: a view that stays on screen has to ask
 * again and set its labels anew, as the About page does in relabel.
 */
#pragma once

#include "core/app/l10n/app_locale.h"
#include "core/app/theme/app_density.h"
#include "core/app/theme/theme_mode.h"
#include "core/data/models/language.h"
#include "core/data/models/library_auto_archive.h"

#include <QString>

namespace qb {

// The profile tab's texts in each language: the root list's values, the identity tile and the
// settings questions.
struct ProfileTexts {
    static QString yourName(Language language);
    static QString notSelected(Language language);
    static QString notConnected(Language language);
    // The short value for a preset; manualArchiveSubtitle adds a second line for the manual one
    // only.
    static QString archive(LibraryAutoArchive preset, Language language);
    // The short name of a mode, with themeModeSubtitle as its longer companion.
    static QString themeMode(ThemeMode mode, Language language);
    // The first argument is the choice being named, the second the language to name it in:
    // appLocale(AppLocale::system, Language::en) gives "System".
    static QString appLocale(AppLocale locale, Language language);
    static QString cancel(Language language);

    // The About page, the licences and the debug group (whose texts are English only).
    static QString contactUs(Language language);
    static QString openSourceLicenses(Language language);
    static QString version(Language language);
    static QString couldntOpenMail(Language language);
    static QString buildHashCopied(Language language);
    // This and the next five are the titles of the updates tile, which shows one at a time.
    // UpdatesTile::apply picks by a fixed order: ready offer, progress, loading, failure, success,
    // and then the invitation to check.
    static QString restartToUpdate(Language language);
    static QString downloadingUpdate(Language language);
    static QString checkingForUpdates(Language language);
    static QString couldntUpdate(Language language);
    static QString upToDate(Language language);
    static QString checkForUpdates(Language language);
    static QString couldntLoadLicenses(Language language);
    static QString retry(Language language);
    static QString licensesIntro(Language language);
    // From here to longPressAction no language is taken, so these labels stay valid when the
    // language changes.
    static QString debugTitle();
    static QString environmentTitle();
    static QString restartToApply();
    static QString scenarioTitle();
    static QString onlyInMock();
    static QString pillLiftTitle();
    static QString vibeLabTitle();
    static QString vibeLabSubtitle();
    static QString statesLabTitle();
    static QString statesLabSubtitle();
    static QString exportContract();
    // Also the key by which the version tile recognises the requested accessibility action.
    static QString longPressAction();

    // The Last.fm and blocked people pages.
    static QString lastfmLoadFailed(Language language);
    static QString lastfmInvitation(Language language);
    static QString lastfmExpired(Language language);
    static QString lastfmConnect(Language language);
    static QString lastfmNoBrowser(Language language);
    static QString lastfmUnreachable(Language language);
    static QString lastfmAwaitingTitle(Language language);
    static QString lastfmAwaitingBody(Language language);
    static QString lastfmCheck(Language language);
    static QString lastfmPending(Language language);
    // Incomplete by design: it ends in a space and waits for the date.
    static QString lastfmConnectedSince(Language language);
    static QString lastfmConnectedNote(Language language);
    static QString lastfmDisconnect(Language language);
    // The question and lastfmDisconnectBody belong together; the body carries the consequences
    // that the question leaves out.
    static QString lastfmDisconnectQuestion(Language language);
    static QString lastfmDisconnectBody(Language language);
    static QString blockedLoadFailed(Language language);
    static QString blockedEmptyTitle(Language language);
    static QString blockedEmptyBody(Language language);
    static QString unblock(Language language);
    // The Unblock button as assistive technology names it, with the person.
    static QString unblockPerson(const QString& name, Language language);
    static QString unblockFailed(Language language);

    // The appearance, language, archiving, music app and notifications pages.
    // The appearance, language, archiving, music app and notifications pages.
    static QString modeGroup(Language language);
    static QString densityGroup(Language language);
    static QString themeModeSubtitle(ThemeMode mode, Language language);
    // Anything but compact is worded as comfortable, here and in densitySubtitle.
    static QString density(AppDensity density, Language language);
    static QString densitySubtitle(AppDensity density, Language language);
    static QString systemLocaleSubtitle(Language language);
    static QString manualArchiveSubtitle(Language language);
    static QString archiveExplanation(Language language);
    static QString archiveFailed(Language language);
    static QString platformQuestion(Language language);
    static QString platformQuestionDetail(Language language);
    static QString listeningAxis(Language language);
    static QString coversAxis(Language language);
    static QString listeningHint(Language language);
    static QString coversHint(Language language);
    // Easily confused with the next one: this is for a list that did not load, that for a choice
    // that was not saved.
    static QString servicesFailed(Language language);
    static QString serviceFailed(Language language);
    static QString receiveNotifications(Language language);
    static QString notificationsFailed(Language language);
};

} // namespace qb
