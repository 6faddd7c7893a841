#pragma once

#include "core/widgets/context_actions/context_menu_action.h"
#include "desktop_kit/kit_tile_group.h"

namespace qb {

// Actions as the kit's tiles in one group, in order; also a source of single tiles for groups that mix
// their own tiles with context actions.
class ContextActionsGroup : public KitTileGroup {
    Q_OBJECT
public:
    explicit ContextActionsGroup(const QList<ContextMenuAction>& actions, QWidget* parent = nullptr);

    // The action's icon and label (both in the error colour when it is destructive) as a tile that closes
    // the sheet it is in, then runs the action.
    static KitTile* tile(const ContextMenuAction& action);
};

} // namespace qb
