#pragma once

#include "features/bottom_bar/state/shell_tab.h"

#include <QString>

namespace qb {

enum class Language;

// What names a tab and the compose action, in the sidebar and the tab bar alike.
struct ShellLabel {
    char32_t icon;
    QString text;

    static ShellLabel of(ShellTab tab, Language language);
    static ShellLabel send(Language language);
};

} // namespace qb
