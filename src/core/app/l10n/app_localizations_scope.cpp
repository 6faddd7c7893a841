/*
 * Keeps a pointer to the current set of texts and the host's locale in step with it; the set must
 * outlive the scope.
 */
#include "core/app/l10n/app_localizations_scope.h"

namespace qb {

AppLocalizationsScope::AppLocalizationsScope(QWidget* host, const AppLocalizations& localizations)
    : Scope(host, scopeName), _localizations(&localizations)
{
    host->setLocale(QLocale(localizations.localeName()));
}

Language AppLocalizationsScope::languageAt(const QWidget* from)
{
    const auto* scope = maybeScopeOf<AppLocalizationsScope>(from);
    return scope ? scope->localizations().language() : Language::en;
}

void AppLocalizationsScope::setLocalizations(const AppLocalizations& localizations)
{
    if (&localizations == _localizations)
        return;
    // The pointer moves first because setLocale delivers LocaleChange events at once, and their
    // handlers may already read the new set.
    _localizations = &localizations;
    host()->setLocale(QLocale(localizations.localeName()));
    Q_EMIT localizationsChanged();
}

} // namespace qb
