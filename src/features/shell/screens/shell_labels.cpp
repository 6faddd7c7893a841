#include "features/shell/screens/shell_labels.h"

#include "features/shell/shell_texts.h"

namespace qb {

namespace {

char32_t iconOf(ShellTab tab)
{
    switch (tab.value()) {
    case ShellTab::library:
        return 0xE54E;
    case ShellTab::mail:
        return 0xE3D4;
    case ShellTab::profile:
        break;
    }
    return 0xE19F;
}

} // namespace

ShellLabel ShellLabel::of(ShellTab tab, Language language)
{
    return {iconOf(tab), ShellTexts::tab(tab, language)};
}

ShellLabel ShellLabel::send(Language language)
{
    return {0xE152, ShellTexts::send(language)};
}

} // namespace qb
