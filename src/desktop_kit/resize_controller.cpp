#include "desktop_kit/resize_controller.h"

#include <algorithm>

namespace qb {

QList<qreal> dragDivider(QList<qreal> extents, const QList<qreal>& minimums, int divider, qreal delta)
{
    if (delta == 0 || divider < 0 || divider + 1 >= extents.size())
        return extents;
    // Moving right takes from the regions after the divider, left from those before it.
    const bool right = delta > 0;
    qreal wanted = std::abs(delta);
    qreal taken = 0;
    for (qsizetype i = right ? divider + 1 : divider; i >= 0 && i < extents.size() && taken < wanted;
         i += right ? 1 : -1) {
        const qreal give = std::min(wanted - taken, std::max(0.0, extents[i] - minimums[i]));
        extents[i] -= give;
        taken += give;
    }
    extents[right ? divider : divider + 1] += taken;
    return extents;
}

} // namespace qb
