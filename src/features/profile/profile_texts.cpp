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

QString ProfileTexts::contactUs(Language language)
{
    return textIn(language, "Contact us", "Написать нам");
}

QString ProfileTexts::openSourceLicenses(Language language)
{
    return textIn(language, "Open source licenses", "Лицензии open source");
}

QString ProfileTexts::version(Language language)
{
    return textIn(language, "Version", "Версия");
}

QString ProfileTexts::couldntOpenMail(Language language)
{
    return textIn(language, "Couldn't open mail", "Не удалось открыть почту");
}

QString ProfileTexts::buildHashCopied(Language language)
{
    return textIn(language, "Build hash copied", "Хеш сборки скопирован");
}

QString ProfileTexts::restartToUpdate(Language language)
{
    return textIn(language, "Restart to update", "Перезапустить и обновить");
}

QString ProfileTexts::downloadingUpdate(Language language)
{
    return textIn(language, "Downloading update", "Скачиваем обновление");
}

QString ProfileTexts::checkingForUpdates(Language language)
{
    return textIn(language, "Checking for updates", "Проверяем обновления");
}

QString ProfileTexts::couldntUpdate(Language language)
{
    return textIn(language, "Couldn't update", "Не удалось обновить");
}

QString ProfileTexts::upToDate(Language language)
{
    return textIn(language, "You're up to date", "У тебя последняя версия");
}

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

QString ProfileTexts::longPressAction()
{
    return QStringLiteral("Long press");
}

} // namespace qb
