#include "desktop_kit/theme/kit_popover_style.h"

#include "desktop_kit/theme/kit_colors.h"

namespace qb {

KitPopoverStyle KitPopoverStyle::inherit(const KitColors& colors)
{
    return {KitDecoration::floating(colors.background, colors.border), Qt::transparent};
}

} // namespace qb
