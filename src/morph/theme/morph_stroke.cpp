#include "morph/theme/morph_stroke.h"

#include "toolkit/color_math.h"
#include "toolkit/number_text.h"

#include <QHashFunctions>

namespace qb {

QString MorphStroke::toString() const
{
    return QStringLiteral("MorphStroke(color: %1, width: %2)").arg(colorText(color), numberText(width));
}

size_t qHash(const MorphStroke& stroke, size_t seed) noexcept
{
    return qHashMulti(seed, colorKey(stroke.color), stroke.width);
}

} // namespace qb
