#pragma once

#include <QColor>
#include <QPointF>

namespace qb {

struct KitShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0.0;

    bool operator==(const KitShadow&) const = default;
};

} // namespace qb
