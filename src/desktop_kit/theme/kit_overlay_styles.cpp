#include "desktop_kit/theme/kit_overlay_styles.h"

#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_lerp.h"
#include "desktop_kit/theme/kit_typography.h"
#include "toolkit/color_math.h"

namespace qb {

namespace {

KitToastStyle::Variant lerpVariant(const KitToastStyle::Variant& a, const KitToastStyle::Variant& b, double t)
{
    return {lerpColor(a.fill, b.fill, t), lerpColor(a.border, b.border, t), lerpColor(a.foreground, b.foreground, t)};
}

KitDecoration card(const QColor& fill, const QColor& border, qreal radius)
{
    return {fill,
            RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, radius, BorderSide{border, 1}},
            {KitShadow{QColor(0, 0, 0, 38), QPointF(0, 4), 12}}};
}

} // namespace

KitDialogStyle KitDialogStyle::inherit(const KitColors& colors, const KitTypography& typography)
{
    TextStyle title = typography.sans.lg;
    title.fontWeight = 600;
    TextStyle body = typography.sans.md;
    body.color = colors.mutedForeground;
    return {card(colors.card, colors.border, 12), title, body, 24};
}

KitDialogStyle KitDialogStyle::lerp(const KitDialogStyle& a, const KitDialogStyle& b, double t)
{
    return {KitDecoration::lerp(a.decoration, b.decoration, t), TextStyle::lerp(a.title, b.title, t),
            TextStyle::lerp(a.body, b.body, t), lerpNumber(a.padding, b.padding, t)};
}

KitToastStyle KitToastStyle::inherit(const KitColors& colors, const KitTypography& typography)
{
    TextStyle title = typography.sans.md;
    title.fontWeight = 600;
    return {.plain = {colors.card, colors.border, colors.foreground},
            .primary = {colors.primary, colors.primary, colors.primaryForeground},
            .destructive = {colors.destructive, colors.destructive, colors.destructiveForeground},
            .decoration = {colors.card,
                           RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, BorderSide{colors.border, 1}},
                           {}},
            .title = title,
            .description = typography.sans.sm,
            .width = 356};
}

KitToastStyle KitToastStyle::lerp(const KitToastStyle& a, const KitToastStyle& b, double t)
{
    return {.plain = lerpVariant(a.plain, b.plain, t),
            .primary = lerpVariant(a.primary, b.primary, t),
            .destructive = lerpVariant(a.destructive, b.destructive, t),
            .decoration = KitDecoration::lerp(a.decoration, b.decoration, t),
            .title = TextStyle::lerp(a.title, b.title, t),
            .description = TextStyle::lerp(a.description, b.description, t),
            .width = lerpNumber(a.width, b.width, t)};
}

} // namespace qb
