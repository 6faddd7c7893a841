#include "core/app/window/window_button_texts.h"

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
    const bool ru = language == Language::ru;
    switch (button) {
    case WindowButton::close:
        return ru ? QStringLiteral("Закрыть") : QStringLiteral("Close");
    case WindowButton::minimize:
        return ru ? QStringLiteral("Свернуть") : QStringLiteral("Minimize");
    case WindowButton::maximize:
        if (maximized)
            return ru ? QStringLiteral("Вернуть размер") : QStringLiteral("Restore");
        return ru ? QStringLiteral("Развернуть") : QStringLiteral("Maximize");
    }
    Q_UNREACHABLE();
}

WindowMenuTexts WindowButtonTexts::menu(Language language)
{
    return {.restore = label(WindowButton::maximize, true, language),
            .minimize = label(WindowButton::minimize, false, language),
            .maximize = label(WindowButton::maximize, false, language),
            .close = label(WindowButton::close, false, language)};
}

} // namespace qb
