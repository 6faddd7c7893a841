#include "desktop_kit/theme/kit_tile_style.h"

#include "desktop_kit/theme/kit_colors.h"

namespace qb {

KitTileStyle KitTileStyle::inherit(const KitColors& colors, bool grouped)
{
    const std::optional<BorderSide> side =
        grouped ? std::nullopt : std::optional<BorderSide>(BorderSide{colors.border, 1});
    return {KitDecoration{colors.background, RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, side}, {}},
            colors.secondary, colors.secondary};
}

KitDecoration KitTileStyle::decorationFor(State state) const
{
    KitDecoration out = decoration;
    if (state.selected)
        out.fill = selectedFill;
    else if (state.hovered || state.pressed)
        out.fill = hoveredFill;
    return out;
}

} // namespace qb
