#include "desktop_kit/kit_texts.h"

#include "core/data/models/language_text.h"

#include <QWidget>

namespace qb {

Language KitTexts::languageAt(const QWidget* widget)
{
    return languageOf(widget->locale());
}

QString KitTexts::clear(Language language)
{
    return textIn(language, "Clear", "Очистить");
}

QString KitTexts::dismiss(Language language)
{
    return textIn(language, "Dismiss", "Закрыть");
}

QString KitTexts::dragToResize(Language language)
{
    return textIn(language, "Drag to resize", "Потяни, чтобы изменить размер");
}

} // namespace qb
