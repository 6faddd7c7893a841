#include "toolkit/border_side.h"

#include "toolkit/color_math.h"
#include "toolkit/number_text.h"

namespace qb {

QString BorderSide::toString() const
{
    return QStringLiteral("BorderSide(color: %1, width: %2)").arg(colorText(color), numberText(width));
}

} // namespace qb
