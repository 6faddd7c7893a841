#include "desktop_kit/theme/kit_typeface.h"

#include "desktop_kit/theme/kit_colors.h"

namespace qb {

KitTypeface KitTypeface::inherit(const KitColors& colors, bool touch, const QString& fontFamily)
{
    const double up = touch ? 2.0 : 0.0;
    auto step = [&](double size, double height) {
        return TextStyle{.color = colors.foreground,
                         .fontFamily = fontFamily,
                         .fontWeight = 400,
                         .fontSize = size + up,
                         .height = height,
                         .letterSpacing = {}};
    };
    return {step(10, 1.4), step(11, 1.4), step(12, 1.35), step(14, 1.4), step(16, 1.5), step(20, 1.35)};
}

KitTypeface KitTypeface::lerp(const KitTypeface& a, const KitTypeface& b, double t)
{
    KitTypeface out;
    for (TextStyle KitTypeface::*step :
         {&KitTypeface::xs2, &KitTypeface::xs, &KitTypeface::sm, &KitTypeface::md, &KitTypeface::lg, &KitTypeface::xl})
        out.*step = TextStyle::lerp(a.*step, b.*step, t);
    return out;
}

} // namespace qb
