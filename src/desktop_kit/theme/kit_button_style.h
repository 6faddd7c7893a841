#pragma once

#include "toolkit/text_style.h"

#include <QColor>

namespace qb {

struct KitColors;
struct KitTypography;

// One button variant's colours. A transparent border draws none.
struct KitButtonColors {
    QColor fill;
    QColor hoveredFill;
    QColor pressedFill;
    QColor border;
    QColor foreground;

    static KitButtonColors lerp(const KitButtonColors& a, const KitButtonColors& b, double t);

    bool operator==(const KitButtonColors&) const = default;
};

// The kit's buttons: the variants' colours, the label's text, and the box around the content.
struct KitButtonStyle {
    KitButtonColors primary;
    KitButtonColors outline;
    KitButtonColors ghost;
    KitButtonColors destructive;
    TextStyle label;
    qreal height = 36;
    qreal radius = 8;
    qreal horizontalPadding = 16;
    qreal gap = 8; // between the leading view, the label and the trailing view

    static KitButtonStyle inherit(const KitColors& colors, bool touch, const KitTypography& typography);
    static KitButtonStyle lerp(const KitButtonStyle& a, const KitButtonStyle& b, double t);

    bool operator==(const KitButtonStyle&) const = default;
};

} // namespace qb
