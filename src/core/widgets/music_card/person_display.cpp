#include "core/widgets/music_card/person_display.h"

#include "core/app/l10n/app_localizations.h"

namespace qb {

QString PersonDisplay::nameOf(const CorrespondentRef& person, const AppLocalizations& texts)
{
    if (person.name)
        return *person.name;
    return texts.language() == Language::ru ? QStringLiteral("Удалённый аккаунт") : QStringLiteral("Deleted account");
}

} // namespace qb
