#include "desktop_kit/theme/kit_button_style.h"

#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_lerp.h"
#include "desktop_kit/theme/kit_typography.h"
#include "toolkit/color_math.h"

namespace qb {

KitButtonColors KitButtonColors::lerp(const KitButtonColors& a, const KitButtonColors& b, double t)
{
    return {lerpColor(a.fill, b.fill, t), lerpColor(a.hoveredFill, b.hoveredFill, t),
            lerpColor(a.pressedFill, b.pressedFill, t), lerpColor(a.border, b.border, t),
            lerpColor(a.foreground, b.foreground, t)};
}

KitButtonStyle KitButtonStyle::inherit(const KitColors& colors, bool touch, const KitTypography& typography)
{
    const auto filled = [&](const QColor& fill, const QColor& foreground) {
        return KitButtonColors{fill, colors.hover(fill), colors.press(fill), Qt::transparent, foreground};
    };
    // Outline and ghost buttons have no fill of their own: the pointer lays the muted colour under them.
    const auto clear = [&](const QColor& border) {
        return KitButtonColors{Qt::transparent, colors.muted, colors.press(colors.muted), border, colors.foreground};
    };
    TextStyle label = typography.sans.md;
    label.fontWeight = 500;
    label.color = colors.foreground;
    return {.primary = filled(colors.primary, colors.primaryForeground),
            .outline = clear(colors.border),
            .ghost = clear(Qt::transparent),
            .destructive = filled(colors.destructive, colors.destructiveForeground),
            .label = label,
            .height = touch ? 44.0 : 36.0,
            .radius = 8,
            .horizontalPadding = 16,
            .gap = 8};
}

KitButtonStyle KitButtonStyle::lerp(const KitButtonStyle& a, const KitButtonStyle& b, double t)
{
    return {.primary = KitButtonColors::lerp(a.primary, b.primary, t),
            .outline = KitButtonColors::lerp(a.outline, b.outline, t),
            .ghost = KitButtonColors::lerp(a.ghost, b.ghost, t),
            .destructive = KitButtonColors::lerp(a.destructive, b.destructive, t),
            .label = TextStyle::lerp(a.label, b.label, t),
            .height = lerpNumber(a.height, b.height, t),
            .radius = lerpNumber(a.radius, b.radius, t),
            .horizontalPadding = lerpNumber(a.horizontalPadding, b.horizontalPadding, t),
            .gap = lerpNumber(a.gap, b.gap, t)};
}

} // namespace qb
