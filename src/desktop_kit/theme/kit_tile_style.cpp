#include "desktop_kit/theme/kit_tile_style.h"

#include "desktop_kit/theme/kit_colors.h"
#include "toolkit/color_math.h"

namespace qb {

KitTileStyle KitTileStyle::inherit(const KitColors& colors, bool grouped)
{
    const std::optional<BorderSide> side =
        grouped ? std::nullopt : std::optional<BorderSide>(BorderSide{colors.border, 1});
    return {KitDecoration{colors.background, RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, side}, {}},
            colors.secondary, colors.secondary};
}

KitTileStyle KitTileStyle::lerp(const KitTileStyle& a, const KitTileStyle& b, double t)
{
    return {KitDecoration::lerp(a.decoration, b.decoration, t), lerpColor(a.hoveredFill, b.hoveredFill, t),
            lerpColor(a.selectedFill, b.selectedFill, t)};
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
