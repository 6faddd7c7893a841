/*
 * Supplies the profile tab's wording as stateless lookups. A function that takes a language passes
 * an English and a Russian literal to textIn, in that order, and returns the one chosen. Those
 * that also take an enum first pick the pair by that value and end in a return that serves as the
 * default wording. The developers' strings take no language and return a single English literal.
 */
#include "features/profile/profile_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

// The Russian texts address the user informally, here as in upToDate and archiveExplanation, so a
// new text in the formal form would clash with them.
QString ProfileTexts::yourName(Language language)
{
    return textIn(language, "Your name", "Твоё имя");
}

QString ProfileTexts::notSelected(Language language)
{
    return textIn(language, "Not selected", "Не выбрано");
}

// The Russian participle is masculine, as in lastfmConnectedSince, while notSelected uses the
// neuter; the two cannot stand in for each other by swapping the verb.
QString ProfileTexts::notConnected(Language language)
{
    return textIn(language, "Not connected", "Не привязан");
}

// The manual preset breaks out of the switch and shares the last return, which also answers for a
// value outside the enum, so each path returns a text. With no default label, a compiler that
// checks enum switches can point here when a preset is added.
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

// Falls back to the system wording in the same way as archive. The Russian adjectives are feminine
// to agree with the word for theme, so this "System" differs from the one in appLocale, which is
// masculine to agree with the word for language.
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

// A concrete language is named in itself whatever the interface speaks, so a reader can find their
// own: ru gives "Русский" under an English interface too. Only the system choice is translated.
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

QString ProfileTexts::contactUs(Language language)
{
    return textIn(language, "Contact us", "Написать нам");
}

QString ProfileTexts::openSourceLicenses(Language language)
{
    return textIn(language, "Open source licenses", "Лицензии open source");
}

// The label alone; VersionTile shows the version number in a text of its own beside it.
QString ProfileTexts::version(Language language)
{
    return textIn(language, "Version", "Версия");
}

// The toast on the About page when the support mail could not be opened.
QString ProfileTexts::couldntOpenMail(Language language)
{
    return textIn(language, "Couldn't open mail", "Не удалось открыть почту");
}

QString ProfileTexts::buildHashCopied(Language language)
{
    return textIn(language, "Build hash copied", "Хеш сборки скопирован");
}

// Title of the updates tile once an update is ready and its offer is known; the offer's version
// goes in the tile's details.
QString ProfileTexts::restartToUpdate(Language language)
{
    return textIn(language, "Restart to update", "Перезапустить и обновить");
}

// Holds no percentage: the tile writes that in its details, so a progress of 42 shows this title
// with "42%" next to it.
QString ProfileTexts::downloadingUpdate(Language language)
{
    return textIn(language, "Downloading update", "Скачиваем обновление");
}

// Chosen while the state is loading and has no progress to report yet.
QString ProfileTexts::checkingForUpdates(Language language)
{
    return textIn(language, "Checking for updates", "Проверяем обновления");
}

// The tile picks this from the failure state alone, so the wording has to suit a failed check as
// well as a failed download.
QString ProfileTexts::couldntUpdate(Language language)
{
    return textIn(language, "Couldn't update", "Не удалось обновить");
}

// Reached for a success state only when there is neither a ready offer nor any progress, which the
// tile tests first.
QString ProfileTexts::upToDate(Language language)
{
    return textIn(language, "You're up to date", "У тебя последняя версия");
}

// The tile's last resort, for a state that is not loading, failed or successful; it reads as an
// invitation because a press then starts a sync.
QString ProfileTexts::checkForUpdates(Language language)
{
    return textIn(language, "Check for updates", "Проверить обновления");
}

QString ProfileTexts::couldntLoadLicenses(Language language)
{
    return textIn(language, "Couldn't load licenses", "Не удалось загрузить лицензии");
}

QString ProfileTexts::retry(Language language)
{
    return textIn(language, "Retry", "Повторить");
}

// The text points below itself and promises the licences of everything shipped, so it holds only
// above a complete list.
QString ProfileTexts::licensesIntro(Language language)
{
    return textIn(language,
                  "Quillbay is built on open source. Below are the licenses of everything shipped with the app.",
                  "Quillbay собран на открытом коде. Ниже - лицензии всего, что едет вместе с приложением.");
}

// The debug group is for developers and speaks English only.
QString ProfileTexts::debugTitle()
{
    return QStringLiteral("Debug");
}

QString ProfileTexts::environmentTitle()
{
    return QStringLiteral("Environment");
}

// Notes and subtitles in the debug group begin in lower case, its titles with a capital.
QString ProfileTexts::restartToApply()
{
    return QStringLiteral("restart to apply");
}

QString ProfileTexts::scenarioTitle()
{
    return QStringLiteral("Scenario");
}

QString ProfileTexts::onlyInMock()
{
    return QStringLiteral("only in the mock environment");
}

QString ProfileTexts::pillLiftTitle()
{
    return QStringLiteral("Pill lift");
}

QString ProfileTexts::vibeLabTitle()
{
    return QStringLiteral("Vibe lab");
}

// The number is part of the literal and follows no list, so it has to be edited by hand when the
// picker forms change.
QString ProfileTexts::vibeLabSubtitle()
{
    return QStringLiteral("seven picker forms");
}

QString ProfileTexts::statesLabTitle()
{
    return QStringLiteral("States lab");
}

QString ProfileTexts::statesLabSubtitle()
{
    return QStringLiteral("empty screens, loading and feedback");
}

QString ProfileTexts::exportContract()
{
    return QStringLiteral("Export mock API contract");
}

// Serves as an identifier as well as a label: VersionTileAccessible lists it among its actions and
// later compares the requested action with it. Both uses must get the same string, which a
// translated text could not promise across a language change.
QString ProfileTexts::longPressAction()
{
    return QStringLiteral("Long press");
}

QString ProfileTexts::lastfmLoadFailed(Language language)
{
    return textIn(language, "Couldn't check the connection", "Не удалось проверить привязку");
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

// Tells of a browser that did not open on this device, whereas lastfmUnreachable tells of a
// service that could not be contacted.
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

// Says that the grant has not arrived so far, which is an answer and not an error; it repeats
// where the access is given, as lastfmAwaitingBody does.
QString ProfileTexts::lastfmPending(Language language)
{
    return textIn(language, "Not confirmed yet. Access is granted in the browser.",
                  "Подтверждения пока нет. Доступ выдаётся в браузере.");
}

// A prefix for the caller to complete, hence the space at the end of both literals. The Russian
// preposition takes the genitive, so a date with a written month must follow in that form, as in
// "Привязан с 5 мая".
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

// Disconnecting here leaves the permission on the Last.fm side in place, and the text has to say
// so. The Russian text is two adjacent literals that the compiler joins, so the space closing the
// first one separates the words.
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

// Names the effects of a block, the music that stops and the hidden conversation, so it must
// change along with them.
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

// The name follows the verb unchanged: "Anna" gives "Unblock Anna". The space belongs to the
// literals, and Russian gets the name as stored, without a case ending.
QString ProfileTexts::unblockPerson(const QString& name, Language language)
{
    return textIn(language, "Unblock ", "Разблокировать ") + name;
}

QString ProfileTexts::unblockFailed(Language language)
{
    return textIn(language, "Couldn't unblock", "Не удалось разблокировать");
}

QString ProfileTexts::modeGroup(Language language)
{
    return textIn(language, "Mode", "Режим");
}

QString ProfileTexts::densityGroup(Language language)
{
    return textIn(language, "Density", "Плотность");
}

// Cases and fallback mirror themeMode, so a mode added to one needs its line in the other, or it
// would be shown with the system wording.
QString ProfileTexts::themeModeSubtitle(ThemeMode mode, Language language)
{
    switch (mode) {
    case ThemeMode::system:
        break;
    case ThemeMode::light:
        return textIn(language, "Always use light theme", "Всегда светлая тема");
    case ThemeMode::dark:
        return textIn(language, "Always use dark theme", "Всегда тёмная тема");
    }
    return textIn(language, "Follow device settings", "Следовать настройкам устройства");
}

// Only compact is tested; any other value reads as comfortable. A third density would take that
// wording without a compiler warning.
QString ProfileTexts::density(AppDensity density, Language language)
{
    if (density == AppDensity::compact)
        return textIn(language, "Compact", "Компактно");
    return textIn(language, "Comfortable", "Просторно");
}

// Makes the same test as density, which keeps a title and its subtitle on the same choice.
QString ProfileTexts::densitySubtitle(AppDensity density, Language language)
{
    if (density == AppDensity::compact)
        return textIn(language, "Smaller, more fits on screen", "Мельче, на экран помещается больше");
    return textIn(language, "Larger and roomier", "Крупнее и свободнее");
}

// Only the system choice has a subtitle here; the concrete languages have none.
QString ProfileTexts::systemLocaleSubtitle(Language language)
{
    return textIn(language, "Use device language", "Использовать язык устройства");
}

QString ProfileTexts::manualArchiveSubtitle(Language language)
{
    return textIn(language, "Only when you archive a track yourself", "Только когда уберёшь трек сам");
}

// Spells out the archiving rules: the hold counts from the reaction, tracks answered earlier are
// included, and a track without a reaction stays. A change to those rules must reach both
// languages. The pieces of each text are joined by the compiler, so every piece but the last ends
// in a space.
QString ProfileTexts::archiveExplanation(Language language)
{
    return textIn(language,
                  "A track leaves for the archive on its own once the hold runs out after your reaction - tracks you "
                  "have already answered included. Without a reaction it stays in the library, and anything archived "
                  "can be brought back.",
                  "Трек уезжает в архив сам, когда после реакции выйдет выдержка, - и те, на которые ты уже ответил, "
                  "тоже. Без реакции трек остаётся в библиотеке, а из архива всегда можно вернуть.");
}

// The Russian text speaks of "the setting" without naming archiving, so it makes sense only next
// to that setting.
QString ProfileTexts::archiveFailed(Language language)
{
    return textIn(language, "Couldn't change archiving", "Не удалось сменить настройку");
}

QString ProfileTexts::platformQuestion(Language language)
{
    return textIn(language, "Where do you listen?", "Где слушаешь музыку?");
}

QString ProfileTexts::platformQuestionDetail(Language language)
{
    return textIn(language, "Tracks will open in this service. You can change it in settings.",
                  "Треки будут открываться в этом сервисе. Поменять можно в настройках.");
}

// Listening and covers are two separate choices of service: the first decides where a tapped track
// opens, the second where its cover, title and duration come from. listeningHint and coversHint
// explain them in that order.
QString ProfileTexts::listeningAxis(Language language)
{
    return textIn(language, "Listening", "Слушаю");
}

QString ProfileTexts::coversAxis(Language language)
{
    return textIn(language, "Covers", "Обложки");
}

QString ProfileTexts::listeningHint(Language language)
{
    return textIn(language, "A track opens in this service when you tap its cover.",
                  "Тап по обложке откроет трек в этом сервисе.");
}

QString ProfileTexts::coversHint(Language language)
{
    return textIn(language,
                  "Covers, titles and durations come from this service. Each one describes a track its own way.",
                  "Обложку, название и длительность приложение покажет отсюда - каждый сервис рассказывает о треке "
                  "по-своему.");
}

// Concerns loading the list of services; serviceFailed, one letter shorter, concerns changing the
// chosen one.
QString ProfileTexts::servicesFailed(Language language)
{
    return textIn(language, "Couldn't load services", "Не удалось загрузить сервисы");
}

QString ProfileTexts::serviceFailed(Language language)
{
    return textIn(language, "Couldn't change the service", "Не удалось сменить сервис");
}

QString ProfileTexts::receiveNotifications(Language language)
{
    return textIn(language, "Receive notifications", "Получать уведомления");
}

// The Russian text names the notification settings, the English one only notifications; the
// translations match in sense, not word for word.
QString ProfileTexts::notificationsFailed(Language language)
{
    return textIn(language, "Couldn't change notifications", "Не удалось обновить настройки уведомлений");
}

} // namespace qb
