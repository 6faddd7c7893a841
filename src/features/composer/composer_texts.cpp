#include "features/composer/composer_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString ComposerTexts::nowPlaying(Language language)
{
    return textIn(language, "now playing", "играет сейчас");
}

QString ComposerTexts::yourSaves(Language language)
{
    return textIn(language, "your saves", "из сохранёнок");
}

QString ComposerTexts::fromPrefix(Language language)
{
    return textIn(language, "from ", "от ");
}

QString ComposerTexts::nothingFound(Language language)
{
    return textIn(language, "Nothing found", "Ничего не нашли");
}

QString ComposerTexts::fromYourLibrary(Language language)
{
    return textIn(language, "From your library", "Из библиотеки");
}

QString ComposerTexts::noteHint(Language language)
{
    return textIn(language, "Add a note (optional)", "Заметка (не обязательно)");
}

} // namespace qb
