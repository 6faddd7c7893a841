/*
 * Puts a header and a track picker into a sheet body and passes the chosen share to close. Both
 * widgets are made inside the call to the base constructor, before the members exist, so the
 * members find them again by type under child(); the localization link then titles the header.
 */
#include "features/composer/screens/library_picker_card.h"

#include "core/widgets/music_card/library_track_picker.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/card_column.h"

namespace qb {

LibraryPickerCard::LibraryPickerCard(QList<LibraryShare> picks, std::function<void(LibraryShare)> close,
                                     QWidget* parent)
    : AppSheetBody(true, QMarginsF(inset, inset, inset, inset),
                   cardColumn(new SheetCardHeader({}, std::nullopt, true),
                              new LibraryTrackPicker(std::move(picks),
                                                     [close = std::move(close)](const LibraryShare& share) {
                                                         // An empty close is allowed; a pick then does
                                                         // nothing here.
                                                         if (close)
                                                             close(share);
                                                     }),
                              8),
                   parent),
      _header(child()->findChild<SheetCardHeader*>()), _picker(child()->findChild<LibraryTrackPicker*>()),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          _header->setTexts(ComposerTexts::fromYourLibrary(scope.localizations().language()), {});
      })
{
}

} // namespace qb
