#include "desktop_kit/theme/kit_control_styles.h"

#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_lerp.h"
#include "desktop_kit/theme/kit_typography.h"
#include "toolkit/color_math.h"

namespace qb {

KitFocusOutlineStyle KitFocusOutlineStyle::inherit(const KitColors& colors)
{
    return {colors.primary, 2};
}

KitFocusOutlineStyle KitFocusOutlineStyle::lerp(const KitFocusOutlineStyle& a, const KitFocusOutlineStyle& b, double t)
{
    return {lerpColor(a.color, b.color, t), lerpNumber(a.width, b.width, t)};
}

KitSwitchStyle KitSwitchStyle::inherit(const KitColors& colors, bool touch)
{
    return {colors.primary, colors.border, colors.background, touch ? QSizeF(44, 24) : QSizeF(36, 20), 2};
}

KitSwitchStyle KitSwitchStyle::lerp(const KitSwitchStyle& a, const KitSwitchStyle& b, double t)
{
    return {lerpColor(a.onTrack, b.onTrack, t), lerpColor(a.offTrack, b.offTrack, t), lerpColor(a.thumb, b.thumb, t),
            a.size + (b.size - a.size) * t, lerpNumber(a.padding, b.padding, t)};
}

KitTileGroupStyle KitTileGroupStyle::inherit(const KitColors& colors)
{
    return {KitDecoration{colors.background,
                          RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, BorderSide{colors.border, 1}},
                          {}},
            colors.border, 1};
}

KitTileGroupStyle KitTileGroupStyle::lerp(const KitTileGroupStyle& a, const KitTileGroupStyle& b, double t)
{
    return {KitDecoration::lerp(a.decoration, b.decoration, t), lerpColor(a.divider, b.divider, t),
            lerpNumber(a.dividerWidth, b.dividerWidth, t)};
}

KitTextFieldStyle KitTextFieldStyle::inherit(const KitColors& colors, bool touch, const KitTypography& typography)
{
    TextStyle hint = typography.sans.md;
    hint.color = colors.mutedForeground;
    const qreal up = touch ? 8 : 0;
    return {.decoration =
                KitDecoration{colors.background,
                              RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, BorderSide{colors.border, 1}},
                              {}},
            .focusedBorder = colors.primary,
            .errorBorder = colors.error,
            .text = typography.sans.md,
            .hint = hint,
            .smallHeight = 32 + up,
            .mediumHeight = 36 + up,
            .horizontalPadding = 10,
            .gap = 6};
}

KitTextFieldStyle KitTextFieldStyle::lerp(const KitTextFieldStyle& a, const KitTextFieldStyle& b, double t)
{
    return {.decoration = KitDecoration::lerp(a.decoration, b.decoration, t),
            .focusedBorder = lerpColor(a.focusedBorder, b.focusedBorder, t),
            .errorBorder = lerpColor(a.errorBorder, b.errorBorder, t),
            .text = TextStyle::lerp(a.text, b.text, t),
            .hint = TextStyle::lerp(a.hint, b.hint, t),
            .smallHeight = lerpNumber(a.smallHeight, b.smallHeight, t),
            .mediumHeight = lerpNumber(a.mediumHeight, b.mediumHeight, t),
            .horizontalPadding = lerpNumber(a.horizontalPadding, b.horizontalPadding, t),
            .gap = lerpNumber(a.gap, b.gap, t)};
}

} // namespace qb
