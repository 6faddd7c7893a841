#pragma once

#include "core/app/l10n/app_locale.h"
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
};

} // namespace qb
