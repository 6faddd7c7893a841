#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "features/library/models/library_share.h"

#include <QList>
#include <functional>

namespace qb {

class LibraryTrackPicker;
class SheetCardHeader;

// The sheet of the library's picks the composer offers: a header with its back button over the picks
// handed in when it opened; choosing one closes the sheet with it.
class LibraryPickerCard : public AppSheetBody {
    Q_OBJECT
public:
    static constexpr int inset = 24;

    LibraryPickerCard(QList<LibraryShare> picks, std::function<void(LibraryShare)> close, QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    LibraryTrackPicker* picker() const { return _picker; }

private:
    SheetCardHeader* _header;
    LibraryTrackPicker* _picker;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
