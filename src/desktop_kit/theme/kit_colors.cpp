#include "desktop_kit/theme/kit_colors.h"

#include "toolkit/color_math.h"

namespace qb {

QColor KitColors::disable(const QColor& color) const
{
    return withAlpha(color, color.alphaF() * disabledOpacity);
}

QColor KitColors::hover(const QColor& color) const
{
    return withAlpha(color, color.alphaF() * hoveredOpacity);
}

QColor KitColors::press(const QColor& color) const
{
    return withAlpha(color, color.alphaF() * pressedOpacity);
}

KitColors KitColors::lerp(const KitColors& a, const KitColors& b, double t)
{
    KitColors out = t < 0.5 ? a : b;
    for (QColor KitColors::*role :
         {&KitColors::background, &KitColors::foreground, &KitColors::primary, &KitColors::primaryForeground,
          &KitColors::secondary, &KitColors::secondaryForeground, &KitColors::muted, &KitColors::mutedForeground,
          &KitColors::destructive, &KitColors::destructiveForeground, &KitColors::error, &KitColors::errorForeground,
          &KitColors::card, &KitColors::border, &KitColors::barrier})
        out.*role = lerpColor(a.*role, b.*role, t);
    return out;
}

} // namespace qb
