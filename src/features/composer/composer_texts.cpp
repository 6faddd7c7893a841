/*
 * Holds the composer's wording as pairs of an English and a Russian text, from which textIn picks
 * by the language passed in. Nothing is remembered between calls, so a caller showing a text has
 * to ask again when the language changes. Four of the texts are openings that end in a space and
 * need something after them.
 */
#include "features/composer/composer_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString ComposerTexts::nowPlaying(Language language)
{
    // Starts in lower case in both languages, as do yourSaves and fromPrefix; the other texts
    // begin with a capital.
    return textIn(language, "now playing", "играет сейчас");
}

QString ComposerTexts::yourSaves(Language language)
{
    return textIn(language, "your saves", "из сохранёнок");
}

QString ComposerTexts::fromPrefix(Language language)
{
    // The space at the end belongs to the text in both languages: put before Ann it reads "from
    // Ann", and trimming it would run the words together.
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

QString ComposerTexts::sendMusic(Language language)
{
    return textIn(language, "Send music", "Отправить музыку");
}

QString ComposerTexts::whatAreWeSending(Language language)
{
    return textIn(language, "What are we sending?", "Что отправим?");
}

QString ComposerTexts::findATrack(Language language)
{
    return textIn(language, "Find a track", "Найти трек");
}

QString ComposerTexts::pasteFromClipboard(Language language)
{
    return textIn(language, "Paste from clipboard", "Вставить из буфера");
}

QString ComposerTexts::notInCatalog(Language language)
{
    return textIn(language, "This track is not in the catalog", "Этого трека нет в каталоге");
}

QString ComposerTexts::noMediaAtLink(Language language)
{
    return textIn(language, "No track or album found at that link", "Не нашли трек или альбом по этой ссылке");
}

QString ComposerTexts::clipboardEmpty(Language language)
{
    return textIn(language, "The clipboard is empty", "В буфере пусто");
}

QString ComposerTexts::inReplyTo(Language language)
{
    return textIn(language, "In reply to ", "В ответ на ");
}

QString ComposerTexts::to(Language language)
{
    // The Russian is the question "to whom", so this works as a label and not as an opening before
    // a name.
    return textIn(language, "To", "Кому");
}

QString ComposerTexts::you(Language language)
{
    return textIn(language, "You", "Ты");
}

QString ComposerTexts::newPerson(Language language)
{
    return textIn(language, "New person", "Новый человек");
}

QString ComposerTexts::newPersonExplained(Language language)
{
    return textIn(language, "Creates an invite carrying this music", "Создастся приглашение с этой музыкой");
}

QString ComposerTexts::chooseRecipients(Language language)
{
    return textIn(language, "Choose recipients", "Кому отправить");
}

QString ComposerTexts::send(Language language)
{
    return textIn(language, "Send", "Отправить");
}

QString ComposerTexts::recipientsFailed(Language language)
{
    return textIn(language, "Could not load recipients", "Не удалось загрузить адресатов");
}

QString ComposerTexts::albumWentOutTo(Language language)
{
    // Album and track each have a whole sentence, so no noun is spliced in; the final space leaves
    // room for the recipient.
    return textIn(language, "This album already went out to ", "Этот альбом уже уходил к ");
}

QString ComposerTexts::trackWentOutTo(Language language)
{
    return textIn(language, "This track already went out to ", "Этот трек уже уходил к ");
}

QString ComposerTexts::failedToSend(Language language)
{
    return textIn(language, "Failed to send", "Не удалось отправить");
}

} // namespace qb
