#include "core/app/l10n/app_localizations_scope.h"

namespace qb {

AppLocalizationsScope::AppLocalizationsScope(QWidget* host, const AppLocalizations& localizations)
    : Scope(host, scopeName), _localizations(&localizations)
{
}

void AppLocalizationsScope::setLocalizations(const AppLocalizations& localizations)
{
    if (&localizations == _localizations)
        return;
    _localizations = &localizations;
    Q_EMIT localizationsChanged();
}

} // namespace qb
