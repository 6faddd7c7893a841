#include "toolkit/border_side.h"

#include "toolkit/color_math.h"
#include "toolkit/number_text.h"

#include <QHashFunctions>

namespace qb {

QString BorderSide::toString() const
{
    return QStringLiteral("BorderSide(color: %1, width: %2)").arg(colorText(color), numberText(width));
}

size_t qHash(const BorderSide& side, size_t seed) noexcept
{
    return qHashMulti(seed, colorKey(side.color), side.width);
}

} // namespace qb
