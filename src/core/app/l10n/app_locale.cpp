/*
 * Maps a stored language code to the matching setting, with system as the fallback.
 */
#include "core/app/l10n/app_locale.h"

namespace qb {

AppLocale AppLocaleX::fromLanguageCode(const std::optional<QString>& code)
{
    return fromName<AppLocale>(code).value_or(AppLocale::system);
}

} // namespace qb
