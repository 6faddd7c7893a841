#include "desktop_kit/theme/kit_popover_menu_style.h"

#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_typography.h"

namespace qb {

KitPopoverMenuStyle KitPopoverMenuStyle::inherit(const KitColors& colors, bool touch, const KitTypography& typography)
{
    return {KitDecoration::floating(colors.card, colors.border), typography.sans.md, colors.secondary,
            touch ? 40.0 : 32.0};
}

} // namespace qb
