#include "core/app/theme/app_ink.h"

#include "core/app/theme/color_scheme.h"
#include "toolkit/color_math.h"

namespace qb {

AppInk AppInk::of(const ColorScheme& scheme)
{
    if (scheme.brightness == Brightness::dark)
        return {QColor::fromRgba(0xFF282828), QColor::fromRgba(0xFF282828), QColor::fromRgba(0xFF606060)};
    return {QColor::fromRgba(0xFFEFEFEF), QColor::fromRgba(0xFFEFEFEF), QColor::fromRgba(0xFFA8A8A8)};
}

AppInk AppInk::lerp(const AppInk* other, double t) const
{
    if (!other)
        return *this;
    return {lerpColor(hover, other->hover, t), lerpColor(pressed, other->pressed, t),
            lerpColor(tertiary, other->tertiary, t)};
}

} // namespace qb
