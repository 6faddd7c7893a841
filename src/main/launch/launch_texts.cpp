/*
 * Picks the English or Russian wording of each notice by the language passed in, keeping no
 * language of its own.
 */
#include "main/launch/launch_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString LaunchTexts::shared(ClipboardShareSheet::Shared shared, Language language)
{
    if (shared == ClipboardShareSheet::Shared::filePath)
        return textIn(language, "The file's location is copied", "Путь к файлу скопирован");
    // Any kind other than filePath gets this general wording.
    return textIn(language, "Copied to the clipboard", "Скопировано в буфер обмена");
}

QString LaunchTexts::draftNotKept(Language language)
{
    return textIn(language, "Your draft could not be saved", "Не удалось сохранить черновик");
}

} // namespace qb
