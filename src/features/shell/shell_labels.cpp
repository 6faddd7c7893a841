/*
 * Pairs an icon code with a Russian or English text for each tab and for the send entry.
 */
#include "features/shell/shell_labels.h"

#include "core/data/models/language.h"

namespace qb {

namespace {

ShellLabel label(char32_t icon, Language language, const char* en, const char* ru)
{
    // Any language other than Russian gets the English text.
    return {icon, QString::fromUtf8(language == Language::ru ? ru : en)};
}

} // namespace

ShellLabel ShellLabel::of(ShellTab tab, Language language)
{
    switch (tab.value()) {
    case ShellTab::library:
        return label(0xE54E, language, "Library", "Библиотека");
    case ShellTab::mail:
        return label(0xE3D4, language, "Mail", "Почта");
    case ShellTab::profile:
        // Leaves the switch for the return below, which also answers for a value not listed.
        break;
    }
    return label(0xE19F, language, "Profile", "Профиль");
}

ShellLabel ShellLabel::send(Language language)
{
    return label(0xE152, language, "Send", "Отправить");
}

} // namespace qb
