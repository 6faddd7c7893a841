/*
 * Holds the English and Russian wording of the library and picks one by the language passed in.
 * Each function hands both texts to `textIn`, English first and Russian second. The two are plain
 * literals of the same kind, so swapping them would still compile and show the wrong language.
 * `bucket` is the one function that also chooses by a second value, the age group.
 */
#include "features/library/library_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString LibraryTexts::openIn(Language language)
{
    return textIn(language, "Open in...", "Открыть в...");
}

QString LibraryTexts::loadErrorTitle(Language language)
{
    return textIn(language, "Could not load your music", "Не удалось загрузить музыку");
}

QString LibraryTexts::loadErrorRetry(Language language)
{
    return textIn(language, "Retry", "Повторить");
}

QString LibraryTexts::emptyLibraryTitle(Language language)
{
    return textIn(language, "A little quiet for now", "Пока тихо");
}

QString LibraryTexts::emptyLibraryBody(Language language)
{
    // The Russian text speaks to the reader in the informal singular, as `emptySearchBody` does;
    // new sentences should keep that tone. Button labels such as `loadErrorRetry` use the
    // infinitive instead.
    return textIn(language, "Music from friends and tracks you save for yourself will find a place here.",
                  "Здесь будут треки от друзей и музыка, которую ты сохранишь для себя.");
}

QString LibraryTexts::emptyArchiveTitle(Language language)
{
    return textIn(language, "Archive is empty", "Архив пуст");
}

QString LibraryTexts::emptyArchiveBody(Language language)
{
    return textIn(language, "Finished tracks quietly move here over time",
                  "Дослушанные треки со временем тихо переезжают сюда");
}

QString LibraryTexts::emptySearchTitle(Language language)
{
    return textIn(language, "Nothing found", "Ничего не нашлось");
}

QString LibraryTexts::emptySearchBody(Language language)
{
    return textIn(language, "Try a different track, artist or friend", "Попробуй другой трек, исполнителя или друга");
}

QString LibraryTexts::clearFilters(Language language)
{
    return textIn(language, "Clear filters", "Сбросить фильтры");
}

QString LibraryTexts::more(Language language)
{
    return textIn(language, "More", "Ещё");
}

QString LibraryTexts::unarchive(Language language)
{
    return textIn(language, "Unarchive", "Вернуть из архива");
}

QString LibraryTexts::replyWithTrack(Language language)
{
    return textIn(language, "Reply with a track", "Ответить треком");
}

QString LibraryTexts::forward(Language language)
{
    return textIn(language, "Forward", "Переслать");
}

QString LibraryTexts::archive(Language language)
{
    return textIn(language, "Archive", "В архив");
}

QString LibraryTexts::report(Language language)
{
    return textIn(language, "Report", "Пожаловаться");
}

QString LibraryTexts::searchHint(Language language)
{
    // The operators `from:` and `vibe:` stay in Latin letters in both languages; only the words
    // around them are translated.
    return textIn(language, "Search or use operators: from:Alex vibe:", "Поиск или операторы: from:Alex vibe:");
}

QString LibraryTexts::statusFresh(Language language)
{
    return textIn(language, "Not played", "Не прослушано");
}

QString LibraryTexts::statusOpened(Language language)
{
    // Worded by the missing reaction, not by the opening, which sets it apart from both "Not
    // played" and "Reacted".
    return textIn(language, "No reaction", "Без реакции");
}

QString LibraryTexts::statusReacted(Language language)
{
    return textIn(language, "Reacted", "С реакцией");
}

QString LibraryTexts::dateChip(Language language)
{
    return textIn(language, "Date", "Дата");
}

QString LibraryTexts::archiveChip(Language language)
{
    return textIn(language, "Archive", "Архив");
}

QString LibraryTexts::fromChip(Language language)
{
    // Lower case in both languages, like `artistChip`, while the date, archive, vibe and status
    // chips start with a capital.
    return textIn(language, "from", "от кого");
}

QString LibraryTexts::artistChip(Language language)
{
    return textIn(language, "artist", "артист");
}

QString LibraryTexts::vibeChip(Language language)
{
    return textIn(language, "Vibe", "Вайб");
}

QString LibraryTexts::statusChip(Language language)
{
    return textIn(language, "Status", "Статус");
}

QString LibraryTexts::bucket(RelativeDateBucket bucket, Language language)
{
    switch (bucket) {
    case RelativeDateBucket::today:
        return textIn(language, "Today", "Сегодня");
    case RelativeDateBucket::yesterday:
        return textIn(language, "Yesterday", "Вчера");
    case RelativeDateBucket::thisWeek:
        return textIn(language, "This week", "На этой неделе");
    // Leaves the switch for the return below, which also catches a value outside the enumerators,
    // so every path yields a label. With no default case, compilers that check enum switches can
    // point out a newly added bucket.
    case RelativeDateBucket::longAgo:
        break;
    }
    return textIn(language, "Long ago", "Давно");
}

} // namespace qb
