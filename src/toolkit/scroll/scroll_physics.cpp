/*
 * Supplies the default physics: a drag is taken whenever there is range to scroll, whatever its
 * delta.
 */
#include "toolkit/scroll/scroll_physics.h"

namespace qb {

bool ScrollPhysics::acceptsDrag(const ScrollMetrics& metrics, double) const
{
    return alwaysScrollable() || metrics.maxScrollExtent > metrics.minScrollExtent;
}

SpringDescription ScrollPhysics::spring() const
{
    return SpringDescription::withDampingRatio(0.5, 100.0, 1.1);
}

} // namespace qb
