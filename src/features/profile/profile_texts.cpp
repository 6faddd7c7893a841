#include "features/profile/profile_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString ProfileTexts::yourName(Language language)
{
    return textIn(language, "Your name", "Твоё имя");
}

QString ProfileTexts::notSelected(Language language)
{
    return textIn(language, "Not selected", "Не выбрано");
}

QString ProfileTexts::notConnected(Language language)
{
    return textIn(language, "Not connected", "Не привязан");
}

QString ProfileTexts::archive(LibraryAutoArchive preset, Language language)
{
    switch (preset) {
    case LibraryAutoArchive::manual:
        break;
    case LibraryAutoArchive::day:
        return textIn(language, "After a day", "Через сутки");
    case LibraryAutoArchive::week:
        return textIn(language, "After a week", "Через неделю");
    case LibraryAutoArchive::month:
        return textIn(language, "After a month", "Через месяц");
    }
    return textIn(language, "Manually", "Вручную");
}

QString ProfileTexts::themeMode(ThemeMode mode, Language language)
{
    switch (mode) {
    case ThemeMode::system:
        break;
    case ThemeMode::light:
        return textIn(language, "Light", "Светлая");
    case ThemeMode::dark:
        return textIn(language, "Dark", "Тёмная");
    }
    return textIn(language, "System", "Системная");
}

QString ProfileTexts::appLocale(AppLocale locale, Language language)
{
    switch (locale) {
    case AppLocale::system:
        break;
    case AppLocale::en:
        return textIn(language, "English", "English");
    case AppLocale::ru:
        return textIn(language, "Русский", "Русский");
    }
    return textIn(language, "System", "Системный");
}

QString ProfileTexts::cancel(Language language)
{
    return textIn(language, "Cancel", "Отмена");
}

QString ProfileTexts::lastfmLoadFailed(Language language)
{
    return textIn(language, "Couldn't check the connection", "Не удалось проверить привязку");
}

QString ProfileTexts::retry(Language language)
{
    return textIn(language, "Retry", "Повторить");
}

QString ProfileTexts::lastfmInvitation(Language language)
{
    return textIn(language, "Once Last.fm is connected, recent listens appear when you send.",
                  "После привязки недавно прослушанное на Last.fm появится в отправке.");
}

QString ProfileTexts::lastfmExpired(Language language)
{
    return textIn(language, "The link has expired. Connecting starts over.",
                  "Ссылка устарела, привязку придётся начать заново.");
}

QString ProfileTexts::lastfmConnect(Language language)
{
    return textIn(language, "Connect", "Привязать");
}

QString ProfileTexts::lastfmNoBrowser(Language language)
{
    return textIn(language, "Couldn't open the browser", "Не удалось открыть браузер");
}

QString ProfileTexts::lastfmUnreachable(Language language)
{
    return textIn(language, "Couldn't reach Last.fm", "Не удалось связаться с Last.fm");
}

QString ProfileTexts::lastfmAwaitingTitle(Language language)
{
    return textIn(language, "Waiting for confirmation", "Ожидание подтверждения");
}

QString ProfileTexts::lastfmAwaitingBody(Language language)
{
    return textIn(language, "Access is granted in the browser. After that, the connection can be checked here.",
                  "Доступ подтверждается в браузере, после этого привязку можно проверить здесь.");
}

QString ProfileTexts::lastfmCheck(Language language)
{
    return textIn(language, "Check", "Проверить");
}

QString ProfileTexts::lastfmPending(Language language)
{
    return textIn(language, "Not confirmed yet. Access is granted in the browser.",
                  "Подтверждения пока нет. Доступ выдаётся в браузере.");
}

QString ProfileTexts::lastfmConnectedSince(Language language)
{
    return textIn(language, "Connected since ", "Привязан с ");
}

QString ProfileTexts::lastfmConnectedNote(Language language)
{
    return textIn(language, "Recent listens from this account are available when you send.",
                  "Недавно прослушанное с этого аккаунта доступно в отправке.");
}

QString ProfileTexts::lastfmDisconnect(Language language)
{
    return textIn(language, "Disconnect", "Отвязать");
}

QString ProfileTexts::lastfmDisconnectQuestion(Language language)
{
    return textIn(language, "Disconnect Last.fm?", "Отвязать Last.fm?");
}

QString ProfileTexts::lastfmDisconnectBody(Language language)
{
    return textIn(
        language,
        "Recent listens will disappear when you send. Last.fm keeps the permission until it is revoked there.",
        "Недавно прослушанное пропадёт из отправки. Разрешение на стороне Last.fm остаётся - отозвать его можно в "
        "настройках Last.fm.");
}

QString ProfileTexts::blockedLoadFailed(Language language)
{
    return textIn(language, "Couldn't load the list", "Не удалось загрузить список");
}

QString ProfileTexts::blockedEmptyTitle(Language language)
{
    return textIn(language, "No one blocked", "Никто не заблокирован");
}

QString ProfileTexts::blockedEmptyBody(Language language)
{
    return textIn(language,
                  "People you block will appear here. Their music stops arriving, and the conversation stays hidden.",
                  "Заблокированные люди появятся здесь. Их музыка не приходит, переписка скрыта.");
}

QString ProfileTexts::unblock(Language language)
{
    return textIn(language, "Unblock", "Разблокировать");
}

QString ProfileTexts::unblockFailed(Language language)
{
    return textIn(language, "Couldn't unblock", "Не удалось разблокировать");
}

} // namespace qb
