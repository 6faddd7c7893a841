/*
 * Builds a tile from each action, with an icon, a label and a press handler that looks for the
 * sheet around the tile at the time of the press. The same tile therefore works inside a sheet or
 * outside one.
 */
#include "core/widgets/context_actions/context_actions_group.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"

namespace qb {

namespace {

// A destructive action's icon follows the theme's error colour; any other takes the tile's own colour.
class ActionTile : public KitTile {
public:
    // _icon is declared before _theme and so is already set if the link runs its callback while
    // being constructed.
    ActionTile(KitItem* item, KitIcon* icon, bool destructive)
        : KitTile(item), _icon(icon), _theme(this, &ThemeScope::themeChanged, [this, destructive](ThemeScope& scope) {
              if (destructive)
                  _icon->setColor(scope.theme()->colorScheme.error);
          })
    {
    }

private:
    KitIcon* _icon;
    ScopeLink<ThemeScope> _theme;
};

void closeNearestSheet(QWidget* from)
{
    // Stops at the first sheet on the way up, so an outer sheet stays open; with no sheet around,
    // nothing happens.
    for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (auto* sheet = qobject_cast<AppSheetFrame*>(widget)) {
            sheet->dismiss();
            return;
        }
    }
}

} // namespace

ContextActionsGroup::ContextActionsGroup(const QList<ContextMenuAction>& actions, QWidget* parent)
    : KitTileGroup(parent)
{
    for (const ContextMenuAction& action : actions)
        addTile(tile(action));
}

KitTile* ContextActionsGroup::tile(const ContextMenuAction& action)
{
    auto* item = new KitItem;
    auto* icon = new KitIcon(action.icon, tileIconSize);
    item->setPrefix(icon);
    item->setTitle(action.destructive
                       ? themedText(action.label, &AppThemeContext::textDestructive, &TextTheme::bodyMedium)
                       : KitItem::titleText(action.label));
    auto* tile = new ActionTile(item, icon, action.destructive);
    // Keeps its own copy of onTap, so the tile does not depend on the action it was built from.
    tile->setOnPressed([tile, onTap = action.onTap] {
        // The sheet is dismissed before the action runs, and an action without onTap still closes
        // it.
        closeNearestSheet(tile);
        if (onTap)
            onTap();
    });
    return tile;
}

} // namespace qb
