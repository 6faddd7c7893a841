#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace qb {

// The shadow a morph surface casts at an elevation: it falls by half the elevation and blurs by the
// elevation. Nothing at 0.
void paintMorphShadow(QPainter& painter, const QPainterPath& path, const QColor& color, double elevation);
// How far beyond the surface the shadow reaches.
double morphShadowMargin(double elevation);

} // namespace qb
