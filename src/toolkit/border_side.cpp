/*
 * Prints, hashes and blends border sides; the blend takes optionals, so a side can grow out of
 * nothing or shrink away to it.
 */
#include "toolkit/border_side.h"

#include "toolkit/color_math.h"
#include "toolkit/number_text.h"

#include <QHashFunctions>

namespace qb {

QString BorderSide::toString() const
{
    return QStringLiteral("BorderSide(color: %1, width: %2)").arg(colorText(color), numberText(width));
}

std::optional<BorderSide> BorderSide::lerp(const std::optional<BorderSide>& a, const std::optional<BorderSide>& b,
                                           double t)
{
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    if (!a && !b)
        return std::nullopt;
    const BorderSide none{Qt::transparent, 0};
    const BorderSide& from = a ? *a : none;
    const BorderSide& to = b ? *b : none;
    const qreal width = from.width + (to.width - from.width) * t;
    // With sides of non-negative width this needs a t that overshoots: from 2 to 0 at t = 1.5
    // gives 2 - 3 = -1, hence no side.
    if (width < 0)
        return std::nullopt;
    return BorderSide{lerpColor(from.color, to.color, t), width};
}

size_t qHash(const BorderSide& side, size_t seed) noexcept
{
    return qHashMulti(seed, colorKey(side.color), side.width);
}

} // namespace qb
