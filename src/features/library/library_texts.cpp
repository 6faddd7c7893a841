#include "features/library/library_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString LibraryTexts::openIn(Language language)
{
    return textIn(language, "Open in...", "Открыть в...");
}

} // namespace qb
