/*
 * Builds one tile per platform in a single pass, asking the optional part callbacks for the extra
 * widgets as it goes.
 */
#include "core/widgets/music_card/platform_tiles.h"

#include "core/widgets/music_card/platform_logo.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"

namespace qb {

PlatformTiles::PlatformTiles(QList<Platform> platforms, std::function<void(const Platform&)> onPress,
                             PlatformTileParts parts, QWidget* parent)
    : KitTileGroup(parent)
{
    for (const Platform& platform : platforms) {
        auto* item = new KitItem;
        item->setPrefix(new PlatformLogo(platform));
        item->setTitle(KitItem::titleText(platform.name));
        if (parts.subtitle)
            item->setSubtitle(parts.subtitle(platform));
        if (parts.details)
            item->setDetails(parts.details(platform));
        if (parts.suffix)
            item->setSuffix(parts.suffix(platform));
        auto* tile = new KitTile(item);
        // Both captures are copies: the constructor's parameter and the loop variable are gone by
        // the time a tile is pressed.
        tile->setOnPressed([onPress, platform] { onPress(platform); });
        addTile(tile);
    }
}

} // namespace qb
