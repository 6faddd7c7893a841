#include "features/shell/shell_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString ShellTexts::tab(ShellTab tab, Language language)
{
    switch (tab.value()) {
    case ShellTab::library:
        return textIn(language, "Library", "Библиотека");
    case ShellTab::mail:
        return textIn(language, "Mail", "Почта");
    case ShellTab::profile:
        break;
    }
    return textIn(language, "Profile", "Профиль");
}

QString ShellTexts::send(Language language)
{
    return textIn(language, "Send", "Отправить");
}

QString ShellTexts::conversationPlaceholder(Language language)
{
    return textIn(language, "A conversation will open here", "Переписка откроется здесь");
}

QString ShellTexts::conversationPlaceholderBody(Language language)
{
    return textIn(language, "Pick a person in the book on the left", "Выбери человека в книге слева");
}

QString ShellTexts::settingPlaceholder(Language language)
{
    return textIn(language, "Choose a setting", "Выбери настройку");
}

QString ShellTexts::settingPlaceholderBody(Language language)
{
    return textIn(language, "Choose from the list on the left", "Выбери из списка слева");
}

} // namespace qb
