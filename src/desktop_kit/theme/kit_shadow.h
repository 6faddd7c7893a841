#pragma once

#include <QColor>
#include <QPointF>

namespace qb {

struct KitShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0.0;

    // Colour, offset and blur blend.
    static KitShadow lerp(const KitShadow& a, const KitShadow& b, double t);

    bool operator==(const KitShadow&) const = default;
};

} // namespace qb
