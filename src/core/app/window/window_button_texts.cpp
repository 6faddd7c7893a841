/*
 * Picks the icon and the wording of the caption buttons; the menu takes its words from label(), so
 * the two cannot drift apart.
 */
#include "core/app/window/window_button_texts.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/app_texts.h"

namespace qb {

char32_t WindowButtonTexts::glyph(WindowButton button, bool maximized)
{
    switch (button) {
    case WindowButton::close:
        return LucideGlyph::x;
    case WindowButton::minimize:
        return LucideGlyph::minus;
    case WindowButton::maximize:
        return maximized ? LucideGlyph::copy : LucideGlyph::square;
    }
    // Undefined behaviour if reached, so a new button needs its own case above.
    Q_UNREACHABLE();
}

QString WindowButtonTexts::label(WindowButton button, bool maximized, Language language)
{
    return AppTexts::windowButton(button, maximized, language);
}

WindowMenuTexts WindowButtonTexts::menu(Language language)
{
    // Restore is the maximise button's label in its maximised state, so the menu holds both
    // wordings at once.
    return {.restore = label(WindowButton::maximize, true, language),
            .minimize = label(WindowButton::minimize, false, language),
            .maximize = label(WindowButton::maximize, false, language),
            .close = label(WindowButton::close, false, language)};
}

} // namespace qb
