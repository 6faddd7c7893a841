#include "desktop_kit/theme/kit_colors.h"

#include "toolkit/color_math.h"

namespace qb {

QColor KitColors::disable(const QColor& color) const
{
    return withAlpha(color, color.alphaF() * disabledOpacity);
}

} // namespace qb
