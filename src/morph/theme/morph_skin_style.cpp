#include "morph/theme/morph_skin_style.h"

#include <QHashFunctions>

namespace qb {

const MorphSkinStyle& MorphSkinStyle::ink()
{
    static const MorphSkinStyle style{QStringLiteral("ink"), 10.0, 6.0, 2};
    return style;
}

size_t qHash(const MorphSkinStyle& style, size_t seed) noexcept
{
    return qHashMulti(seed, style.name, style.k, style.cell, style.minCell);
}

} // namespace qb
