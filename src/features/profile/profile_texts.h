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
    static QString archive(LibraryAutoArchive preset, Language language);
    static QString themeMode(ThemeMode mode, Language language);
    static QString appLocale(AppLocale locale, Language language);
    static QString cancel(Language language);

    // The appearance, language, archiving, music app and notifications pages.
    static QString modeGroup(Language language);
    static QString densityGroup(Language language);
    static QString themeModeSubtitle(ThemeMode mode, Language language);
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
    static QString servicesFailed(Language language);
    static QString serviceFailed(Language language);
    static QString receiveNotifications(Language language);
    static QString notificationsFailed(Language language);
};

} // namespace qb
