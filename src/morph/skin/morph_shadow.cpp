/*
 * Turns an elevation into a painted shadow and into the margin it needs, both from one offset rule
 * so that they agree.
 */
#include "morph/skin/morph_shadow.h"

#include "toolkit/path_shadow.h"

#include <cmath>

namespace qb {

namespace {

QPointF shadowOffset(double elevation)
{
    return {0, elevation / 2};
}

} // namespace

void paintMorphShadow(QPainter& painter, const QPainterPath& path, const QColor& color, double elevation)
{
    if (elevation <= 0 || color.alpha() == 0)
        return;
    paintPathShadow(painter, path, color, shadowOffset(elevation), elevation);
}

double morphShadowMargin(double elevation)
{
    // Elevation 5 blurs by 5 and falls by 2.5, so the margin is 7.5 rounded up to 8.
    return elevation > 0 ? std::ceil(elevation + shadowOffset(elevation).y()) : 0;
}

} // namespace qb
