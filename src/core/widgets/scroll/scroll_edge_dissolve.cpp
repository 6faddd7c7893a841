/*
 * Stores the dissolve amount, signals real changes, and lets views below look it up through the
 * nearest scope.
 */
#include "core/widgets/scroll/scroll_edge_dissolve.h"

namespace qb {

void ScrollEdgeDissolve::setDissolve(double dissolve)
{
    if (dissolve == _dissolve)
        return;
    _dissolve = dissolve;
    Q_EMIT dissolveChanged();
}

double ScrollEdgeDissolve::of(const QWidget* from)
{
    const auto* scope = maybeScopeOf<ScrollEdgeDissolve>(from);
    return scope ? scope->dissolve() : 0.0;
}

} // namespace qb
