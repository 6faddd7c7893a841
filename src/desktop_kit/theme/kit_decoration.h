#pragma once

#include "desktop_kit/theme/kit_shadow.h"
#include "toolkit/rounded_border.h"

#include <QList>

namespace qb {

// How a kit surface is drawn: its fill, its shape with the border side, and its shadows.
struct KitDecoration {
    QColor fill;
    RoundedBorder shape;
    QList<KitShadow> shadows;

    // The kit's surface above the page: 8-pixel rounded superellipse, a hairline border, a soft shadow.
    static KitDecoration floating(const QColor& fill, const QColor& border);

    bool operator==(const KitDecoration&) const = default;
};

} // namespace qb
