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

QString ProfileTexts::modeGroup(Language language)
{
    return textIn(language, "Mode", "Режим");
}

QString ProfileTexts::densityGroup(Language language)
{
    return textIn(language, "Density", "Плотность");
}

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

QString ProfileTexts::density(AppDensity density, Language language)
{
    if (density == AppDensity::compact)
        return textIn(language, "Compact", "Компактно");
    return textIn(language, "Comfortable", "Просторно");
}

QString ProfileTexts::densitySubtitle(AppDensity density, Language language)
{
    if (density == AppDensity::compact)
        return textIn(language, "Smaller, more fits on screen", "Мельче, на экран помещается больше");
    return textIn(language, "Larger and roomier", "Крупнее и свободнее");
}

QString ProfileTexts::systemLocaleSubtitle(Language language)
{
    return textIn(language, "Use device language", "Использовать язык устройства");
}

QString ProfileTexts::manualArchiveSubtitle(Language language)
{
    return textIn(language, "Only when you archive a track yourself", "Только когда уберёшь трек сам");
}

QString ProfileTexts::archiveExplanation(Language language)
{
    return textIn(language,
                  "A track leaves for the archive on its own once the hold runs out after your reaction - tracks you "
                  "have already answered included. Without a reaction it stays in the library, and anything archived "
                  "can be brought back.",
                  "Трек уезжает в архив сам, когда после реакции выйдет выдержка, - и те, на которые ты уже ответил, "
                  "тоже. Без реакции трек остаётся в библиотеке, а из архива всегда можно вернуть.");
}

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

QString ProfileTexts::notificationsFailed(Language language)
{
    return textIn(language, "Couldn't change notifications", "Не удалось обновить настройки уведомлений");
}

} // namespace qb
