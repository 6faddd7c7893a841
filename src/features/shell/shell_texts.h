#pragma once

#include "core/data/models/language.h"
#include "features/bottom_bar/state/shell_tab.h"

#include <QString>

namespace qb {

// The shell's texts in each language: the tabs, the compose action and the detail panes' placeholders.
struct ShellTexts {
    static QString tab(ShellTab tab, Language language);
    static QString send(Language language);
    static QString conversationPlaceholder(Language language);
    static QString conversationPlaceholderBody(Language language);
    static QString settingPlaceholder(Language language);
    static QString settingPlaceholderBody(Language language);
};

} // namespace qb
