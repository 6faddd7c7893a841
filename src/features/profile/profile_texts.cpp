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

} // namespace qb
