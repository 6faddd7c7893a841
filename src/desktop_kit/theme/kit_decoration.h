#pragma once

#include "desktop_kit/theme/kit_shadow.h"
#include "toolkit/rounded_border.h"

#include <QList>

class QPainter;

namespace qb {

// How a kit surface is drawn: its fill, its shape with the border side, and its shadows.
struct KitDecoration {
    QColor fill;
    RoundedBorder shape;
    QList<KitShadow> shadows;

    // The kit's surface above the page: 8-pixel rounded superellipse, a hairline border, a soft shadow.
    static KitDecoration floating(const QColor& fill, const QColor& border);

    // The shadows first (outside the shape, so `rect` needs room around it in the device), then the
    // shape with its fill and side.
    void paint(QPainter& painter, const QRectF& rect) const;

    // Fill, shape and shadows blend; a shadow only one side has fades in from transparent.
    static KitDecoration lerp(const KitDecoration& a, const KitDecoration& b, double t);

    bool operator==(const KitDecoration&) const = default;
};

} // namespace qb
