#include "desktop_kit/theme/kit_popover_menu_style.h"

#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_typography.h"
#include "toolkit/color_math.h"

namespace qb {

KitPopoverMenuStyle KitPopoverMenuStyle::inherit(const KitColors& colors, bool touch, const KitTypography& typography)
{
    return {KitDecoration::floating(colors.card, colors.border), typography.sans.md, colors.secondary,
            touch ? 40.0 : 32.0};
}

KitPopoverMenuStyle KitPopoverMenuStyle::lerp(const KitPopoverMenuStyle& a, const KitPopoverMenuStyle& b, double t)
{
    return {KitDecoration::lerp(a.decoration, b.decoration, t), TextStyle::lerp(a.itemText, b.itemText, t),
            lerpColor(a.itemHoverFill, b.itemHoverFill, t), a.itemHeight + (b.itemHeight - a.itemHeight) * t};
}

} // namespace qb
