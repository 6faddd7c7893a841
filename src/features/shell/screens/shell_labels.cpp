/*
 * Pairs each tab, and the send action, with a glyph and a text in the given language.
 */
#include "features/shell/screens/shell_labels.h"
#include "desktop_kit/lucide_glyphs.h"

#include "features/shell/shell_texts.h"

namespace qb {

namespace {

char32_t iconOf(ShellTab tab)
{
    switch (tab.value()) {
    case ShellTab::library:
        return LucideGlyph::libraryBig;
    case ShellTab::mail:
        return LucideGlyph::mailbox;
    case ShellTab::profile:
        break;
    }
    // Profile lands here, and so would a value that no case names.
    return LucideGlyph::user;
}

} // namespace

ShellLabel ShellLabel::of(ShellTab tab, Language language)
{
    return {iconOf(tab), ShellTexts::tab(tab, language)};
}

ShellLabel ShellLabel::send(Language language)
{
    return {LucideGlyph::send, ShellTexts::send(language)};
}

} // namespace qb
