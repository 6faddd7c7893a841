#pragma once

#include "core/data/models/platform.h"
#include "desktop_kit/kit_tile_group.h"

#include <functional>

namespace qb {

// A part of one platform's tile; none leaves the part out.
using PlatformTilePart = std::function<QWidget*(const Platform&)>;
struct PlatformTileParts {
    PlatformTilePart subtitle = {};
    PlatformTilePart details = {};
    PlatformTilePart suffix = {};
};

// The list of platforms as one kit tile group: per platform, in the given order, its logo, its name,
// and what the caller adds (subtitle, details, suffix); pressing a tile calls `onPress` with it.
class PlatformTiles : public KitTileGroup {
    Q_OBJECT
public:
    PlatformTiles(QList<Platform> platforms, std::function<void(const Platform&)> onPress, PlatformTileParts parts = {},
                  QWidget* parent = nullptr);
};

} // namespace qb
