/*
 * Supplies the English and Russian wording of the window frame. Both functions keep no state: a
 * switch picks the entry and textIn gets the language with the English text first and the Russian
 * second, an order each new entry must keep.
 */
#include "core/app/app_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString AppTexts::windowButton(WindowButton button, bool maximized, Language language)
{
    switch (button) {
    case WindowButton::close:
        return textIn(language, "Close", "Закрыть");
    case WindowButton::minimize:
        return textIn(language, "Minimize", "Свернуть");
    // Leaves the switch because this button's text also depends on the window's state: Restore
    // while maximized, else Maximize. The flag changes nothing for the other two buttons.
    case WindowButton::maximize:
        break;
    }
    if (maximized)
        return textIn(language, "Restore", "Вернуть размер");
    return textIn(language, "Maximize", "Развернуть");
}

QString AppTexts::settingsTitle(Routes::Value route, Language language)
{
    switch (route) {
    case Routes::profileEditProfile:
        return textIn(language, "Account", "Аккаунт");
    case Routes::profileAppearance:
        return textIn(language, "Appearance", "Оформление");
    case Routes::profileLanguage:
        return textIn(language, "Language", "Язык");
    case Routes::profilePlatformPicker:
        return textIn(language, "Music app", "Музыкальное приложение");
    case Routes::profileLibraryArchive:
        return textIn(language, "Archiving", "Убирать в архив");
    case Routes::profileNotifications:
        return textIn(language, "Notifications", "Уведомления");
    case Routes::profileBlocked:
        return textIn(language, "Blocked", "Заблокированные");
    case Routes::profileLicenses:
        return textIn(language, "Open source licenses", "Лицензии open source");
    case Routes::vibeLab:
        return textIn(language, "Vibe lab", "Vibe lab");
    case Routes::statesLab:
        return textIn(language, "States lab", "States lab");
    case Routes::profileLastfm:
        return textIn(language, "Last.fm", "Last.fm");
    case Routes::profileAbout:
        return textIn(language, "About", "О приложении");
    // Gives a null QString, for which isEmpty() is true. A new settings page has no title until it
    // gets a case above, and this default keeps the usual compiler warning about an unhandled
    // enumerator quiet.
    default:
        return {};
    }
}

} // namespace qb
