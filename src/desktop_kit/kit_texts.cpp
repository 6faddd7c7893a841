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

} // namespace qb
