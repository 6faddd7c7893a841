#include "morph/theme/morph_surface.h"

#include "toolkit/color_math.h"
#include "toolkit/number_text.h"

#include <QHashFunctions>

namespace qb {

QString MorphSurface::toString() const
{
    return QStringLiteral("MorphSurface(shape: %1, color: %2, elevation: %3)")
        .arg(shape.toString(), colorText(color), numberText(elevation));
}

size_t qHash(const MorphSurface& surface, size_t seed) noexcept
{
    return qHashMulti(seed, surface.shape, colorKey(surface.color), surface.elevation);
}

} // namespace qb
