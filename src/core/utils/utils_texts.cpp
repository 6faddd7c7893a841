/*
 * Holds the wording of relative times in English and Russian.
 */
#include "core/utils/utils_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString UtilsTexts::justNow(Language language)
{
    return textIn(language, "just now", "только что");
}

QString UtilsTexts::minutesAgo(qint64 minutes, Language language)
{
    // The abbreviation is the same for every count, so no plural forms are needed: 5 gives "5 min
    // ago".
    return QString::number(minutes) + textIn(language, " min ago", " мин назад");
}

// The Russian "one" form keeps its %1 because it also serves 21 or 31 ("21 час назад"), while the
// English one is used for 1 alone.
PluralForms UtilsTexts::hoursAgo(Language language)
{
    // English never reads the few form.
    return {.one = textIn(language, "1 hour ago", "%1 час назад"),
            .few = textIn(language, "%1 hours ago", "%1 часа назад"),
            .other = textIn(language, "%1 hours ago", "%1 часов назад")};
}

QString UtilsTexts::yesterday(Language language)
{
    return textIn(language, "Yesterday", "Вчера");
}

} // namespace qb
