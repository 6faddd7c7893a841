#pragma once

#include "core/data/models/language.h"
#include "core/utils/formatting/plural_rules.h"

#include <QString>

namespace qb {

// The texts the formatters put together, in each language.
struct UtilsTexts {
    static QString justNow(Language language);
    // The count of minutes first.
    static QString minutesAgo(qint64 minutes, Language language);
    static PluralForms hoursAgo(Language language);
    static QString yesterday(Language language);
};

} // namespace qb
