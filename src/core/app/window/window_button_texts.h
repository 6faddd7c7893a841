#pragma once

#include "core/app/window/window_button.h"
#include "core/data/models/language.h"
#include "platform/window/window_menu_texts.h"

#include <QString>

namespace qb {

// What each caption button shows and says: its icon glyph (a code point of the icon font) and its
// label in English and Russian, which the system menu's items share. The maximise button turns into
// restore while the window is maximised.
struct WindowButtonTexts {
    static char32_t glyph(WindowButton button, bool maximized);
    static QString label(WindowButton button, bool maximized, Language language);
    // The native system menu's items, named as the buttons are.
    static WindowMenuTexts menu(Language language);
};

} // namespace qb
