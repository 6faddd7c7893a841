#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "features/composer/scope/composer_scope.h"

namespace qb {

class SheetCardHeader;
class StatePhaseView;

// The recipients sheet, stacked over the composer under its bridge: the "To" header with its back
// button over the loader, the error state whose retry loads the recipients again, or the list.
class RecipientsCard : public AppSheetBody {
    Q_OBJECT
public:
    static constexpr int inset = 24;

    explicit RecipientsCard(QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    StatePhaseView* phases() const { return _phases; }

private:
    SheetCardHeader* _header;
    StatePhaseView* _phases;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ComposerScope> _composer;
};

} // namespace qb
