#include "core/widgets/music_card/person_display.h"

#include "core/app/l10n/app_localizations.h"
#include "core/widgets/widget_texts.h"

#include <QTextBoundaryFinder>

namespace qb {

QString PersonDisplay::nameOf(const CorrespondentRef& person, const AppLocalizations& texts)
{
    if (person.name)
        return *person.name;
    return WidgetTexts::deletedAccount(texts.language());
}

QString PersonDisplay::initialOf(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // Cuts after the first grapheme, not the first code unit, so a letter keeps its combining
    // accent and an emoji is not split.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : 1).toUpper();
}

} // namespace qb
