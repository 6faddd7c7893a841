/*
 * Derives changed copies of the language state and turns the choice into a locale.
 */
#include "core/app/l10n/locale_state.h"

namespace qb {

LocaleState LocaleState::copyWith(const Changes& changes) const
{
    return {keepOr(changes.appLocale, appLocale), keepOr(changes.stateType, stateType), changes.error.or_(error)};
}

std::optional<QLocale> LocaleState::locale() const
{
    if (appLocale == AppLocale::system)
        return std::nullopt;
    // The stored names "en" and "ru" double as locale names, so a new enum value needs a name
    // QLocale understands.
    return QLocale(toName(appLocale));
}

} // namespace qb
