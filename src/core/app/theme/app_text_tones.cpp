#include "core/app/theme/app_text_tones.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_typography.h"
#include "core/app/theme/color_scheme.h"

namespace qb {

AppTextTones AppTextTones::of(const TextTheme& textTheme, const ColorScheme& scheme, const AppInk& ink)
{
    return {AppTypography::tone(textTheme, scheme.onSurfaceVariant.value_or(scheme.onSurface)),
            AppTypography::tone(textTheme, scheme.error), AppTypography::tone(textTheme, ink.tertiary)};
}

AppTextTones AppTextTones::lerp(const AppTextTones* other, double t) const
{
    if (!other)
        return *this;
    return {TextTheme::lerp(muted, other->muted, t), TextTheme::lerp(destructive, other->destructive, t),
            TextTheme::lerp(tertiary, other->tertiary, t)};
}

} // namespace qb
