#include "core/app/window/window_button_texts.h"

#include "core/app/app_texts.h"

namespace qb {

char32_t WindowButtonTexts::glyph(WindowButton button, bool maximized)
{
    switch (button) {
    case WindowButton::close:
        return 0xE1B2;
    case WindowButton::minimize:
        return 0xE11C;
    case WindowButton::maximize:
        return maximized ? 0xE09E : 0xE167;
    }
    Q_UNREACHABLE();
}

QString WindowButtonTexts::label(WindowButton button, bool maximized, Language language)
{
    return AppTexts::windowButton(button, maximized, language);
}

WindowMenuTexts WindowButtonTexts::menu(Language language)
{
    return {.restore = label(WindowButton::maximize, true, language),
            .minimize = label(WindowButton::minimize, false, language),
            .maximize = label(WindowButton::maximize, false, language),
            .close = label(WindowButton::close, false, language)};
}

} // namespace qb
