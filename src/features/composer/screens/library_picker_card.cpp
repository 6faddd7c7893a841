#include "features/composer/screens/library_picker_card.h"

#include "core/widgets/sheets/sheet_card_header.h"
#include "features/composer/composer_texts.h"
#include "features/library/screens/library_track_picker.h"

#include <QVBoxLayout>

namespace qb {

namespace {

QWidget* column(QWidget* header, QWidget* picker)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(header);
    layout->addWidget(picker);
    return content;
}

} // namespace

LibraryPickerCard::LibraryPickerCard(QList<LibraryShare> picks, std::function<void(LibraryShare)> close,
                                     QWidget* parent)
    : AppSheetBody(true, QMarginsF(inset, inset, inset, inset),
                   column(new SheetCardHeader({}, std::nullopt, true),
                          new LibraryTrackPicker(std::move(picks),
                                                 [close = std::move(close)](const LibraryShare& share) {
                                                     if (close)
                                                         close(share);
                                                 })),
                   parent),
      _header(child()->findChild<SheetCardHeader*>()), _picker(child()->findChild<LibraryTrackPicker*>()),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          _header->setTexts(ComposerTexts::fromYourLibrary(scope.localizations().language()), {});
      })
{
}

} // namespace qb
