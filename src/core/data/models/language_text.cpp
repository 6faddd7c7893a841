/*
 * Chooses a text by language and decodes it as UTF-8, which Cyrillic literals need; the English
 * return after the switch covers every remaining value.
 */
#include "core/data/models/language_text.h"

#include <QLocale>

namespace qb {

QString textIn(Language language, const char* english, const char* russian)
{
    switch (language) {
    case Language::en:
        break;
    case Language::ru:
        return QString::fromUtf8(russian);
    }
    return QString::fromUtf8(english);
}

Language languageOf(const QLocale& locale)
{
    return locale.language() == QLocale::Russian ? Language::ru : Language::en;
}

} // namespace qb
