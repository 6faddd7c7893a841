#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/media.h"
#include "core/widgets/context_actions/context_menu_action.h"
#include "core/widgets/sheets/app_sheet_body.h"

#include <QList>
#include <functional>

namespace qb {

class KitText;
class KitTile;
class KitTileGroup;
class SheetCardHeader;

// The content of the sheet of actions on one media item: its title and subtitle as a header, then one
// group of tiles: "Open in..." (which asks for a platform and opens the item there), then the given
// actions in order, each closing the sheet before it runs.
class MediaActionsSheet : public AppSheetBody {
    Q_OBJECT
public:
    MediaActionsSheet(Media media, std::function<void()> onOpened, const QList<ContextMenuAction>& actions,
                      QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    KitTileGroup* group() const { return _group; }
    KitTile* openTile() const { return _openTile; }

private:
    void relabel(const AppLocalizations& texts);

    Media _media;
    std::function<void()> _onOpened;
    SheetCardHeader* _header;
    KitTileGroup* _group;
    KitTile* _openTile;
    KitText* _openLabel;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
