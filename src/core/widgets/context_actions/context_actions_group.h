#pragma once

#include "core/widgets/context_actions/context_menu_action.h"
#include "desktop_kit/kit_tile_group.h"

namespace qb {

// Actions as the kit's tiles in one group, in order; also a source of single tiles for groups that mix
// their own tiles with context actions.
class ContextActionsGroup : public KitTileGroup {
    Q_OBJECT
public:
    // The size of a tile's leading icon: a group's own tiles take it too, so every label starts in one column.
    static constexpr qreal tileIconSize = 20;

    explicit ContextActionsGroup(const QList<ContextMenuAction>& actions, QWidget* parent = nullptr);

    // The action's icon and label (both in the error colour when it is destructive) as a tile that closes
    // the sheet it is in, then runs the action.
    static KitTile* tile(const ContextMenuAction& action);
};

} // namespace qb
