#include "desktop_kit/theme/kit_tooltip_style.h"

#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_typography.h"

namespace qb {

using namespace std::chrono_literals;

KitTooltipStyle KitTooltipStyle::inherit(const KitColors& colors, const KitTypography& typography)
{
    return {KitDecoration::floating(colors.card, colors.border), typography.sans.xs, QMarginsF(8, 4, 8, 4), 500ms};
}

} // namespace qb
