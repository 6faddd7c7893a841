#include "desktop_kit/theme/kit_popover_style.h"

#include "desktop_kit/theme/kit_colors.h"
#include "toolkit/color_math.h"

namespace qb {

KitPopoverStyle KitPopoverStyle::inherit(const KitColors& colors)
{
    return {KitDecoration::floating(colors.background, colors.border), Qt::transparent};
}

KitPopoverStyle KitPopoverStyle::lerp(const KitPopoverStyle& a, const KitPopoverStyle& b, double t)
{
    return {KitDecoration::lerp(a.decoration, b.decoration, t), lerpColor(a.barrier, b.barrier, t)};
}

} // namespace qb
