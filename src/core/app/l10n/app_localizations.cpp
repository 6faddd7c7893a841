/*
 * Chooses the interface language and hands out its texts. resolve settles on a locale,
 * lookupAppLocalizations turns that into one of two shared sets, and of finds the set that a scope
 * above the widget publishes.
 */
#include "core/app/l10n/app_localizations.h"

#include "core/app/l10n/app_localizations_en.h"
#include "core/app/l10n/app_localizations_ru.h"
#include "core/app/l10n/app_localizations_scope.h"

#include <stdexcept>

namespace qb {

const AppLocalizations& AppLocalizations::of(const QWidget* from)
{
    return scopeOf<AppLocalizationsScope>(from).localizations();
}

bool AppLocalizations::isSupported(const QLocale& locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Russian;
}

QLocale AppLocalizations::resolve(const std::optional<QLocale>& chosen, const QStringList& preferredLanguages)
{
    // An explicit choice is returned unchecked, so an unsupported one only fails later, in
    // lookupAppLocalizations.
    if (chosen)
        return *chosen;
    for (const QString& tag : preferredLanguages) {
        const QLocale preferred(tag);
        // Only the language is kept: with "de-DE", "ru-UA" the first is skipped and the second
        // gives plain Russian without its own territory.
        if (isSupported(preferred))
            return QLocale(preferred.language());
    }
    return QLocale(QLocale::English);
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale)
{
    // One object per language for the whole run: AppLocalizationsScope keeps a pointer to it and
    // compares addresses to detect a change.
    static const AppLocalizationsEn en;
    static const AppLocalizationsRu ru;
    switch (locale.language()) {
    case QLocale::English:
        return en;
    case QLocale::Russian:
        return ru;
    default:
        break;
    }
    throw std::invalid_argument(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\".")
                                    .arg(locale.bcp47Name())
                                    .toStdString());
}

} // namespace qb
