#pragma once

#include "core/data/models/language.h"

#include <QString>

class QLocale;

namespace qb {

// The one place a text is chosen by language: every text table words its texts through it, so a text
// is never picked inline where it is shown.
QString textIn(Language language, const char* english, const char* russian);

// The language whose texts a locale reads: Russian for Russian, English for any other.
Language languageOf(const QLocale& locale);

} // namespace qb
