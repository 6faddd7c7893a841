/*
 * Blends two border sides, giving back either end untouched at 0 and 1 and a borderless default
 * when an overshooting t drives the width negative.
 */
#include "morph/frame/morph_border_side.h"

#include "toolkit/color_math.h"

namespace qb {

MorphBorderSide MorphBorderSide::lerp(const MorphBorderSide& a, const MorphBorderSide& b, double t)
{
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    const double width = a.width * (1 - t) + b.width * t;
    if (width < 0)
        return {};
    return {lerpColor(a.color, b.color, t), width};
}

} // namespace qb
