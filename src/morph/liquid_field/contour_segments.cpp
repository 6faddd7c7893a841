/*
 * Keeps segment ends and their partners in two parallel arrays, two slots per segment, and records
 * links in both directions so that chains can be followed either way.
 */
#include "morph/liquid_field/contour_segments.h"

namespace qb {

qsizetype ContourSegments::add(QPointF from, QPointF to)
{
    const auto first = qsizetype(_points.size());
    _points.push_back(from);
    _points.push_back(to);
    _partners.push_back(none);
    _partners.push_back(none);
    return first;
}

void ContourSegments::link(qsizetype a, qsizetype b)
{
    _partners[size_t(a)] = b;
    _partners[size_t(b)] = a;
}

} // namespace qb
