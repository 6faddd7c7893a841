/*
 * Puts a new letter in a plain group widget and hands that to the scrolling sheet body, so the
 * group can carry the accessible name.
 */
#include "features/composer/screens/composer_sheet_body.h"

#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_letter.h"

#include <QVBoxLayout>

namespace qb {

namespace {

QWidget* letterGroup(QWidget* letter)
{
    auto* group = new QWidget;
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(letter);
    return group;
}

} // namespace

ComposerSheetBody::ComposerSheetBody(QWidget* parent)
    : AppSheetBody(true, QMarginsF(inset, inset, inset, inset), letterGroup(new ComposerLetter), parent),
      _letter(child()->findChild<ComposerLetter*>()),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          child()->setAccessibleName(ComposerTexts::sendMusic(scope.localizations().language()));
      })
{
}

} // namespace qb
