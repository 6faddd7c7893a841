#include "desktop_kit/theme/kit_tooltip_style.h"

#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_typography.h"

namespace qb {

using namespace std::chrono_literals;

KitTooltipStyle KitTooltipStyle::inherit(const KitColors& colors, const KitTypography& typography)
{
    return {KitDecoration::floating(colors.card, colors.border), typography.sans.xs, QMarginsF(8, 4, 8, 4), 500ms};
}

KitTooltipStyle KitTooltipStyle::lerp(const KitTooltipStyle& a, const KitTooltipStyle& b, double t)
{
    return {KitDecoration::lerp(a.decoration, b.decoration, t), TextStyle::lerp(a.text, b.text, t),
            a.padding + (b.padding - a.padding) * t, t < 0.5 ? a.showDelay : b.showDelay};
}

} // namespace qb
