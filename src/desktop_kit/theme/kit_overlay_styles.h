#pragma once

#include "desktop_kit/theme/kit_decoration.h"
#include "toolkit/text_style.h"

namespace qb {

struct KitColors;
struct KitTypography;

// A dialog's card and its texts.
struct KitDialogStyle {
    KitDecoration decoration;
    TextStyle title;
    TextStyle body;
    qreal padding = 24;

    static KitDialogStyle inherit(const KitColors& colors, const KitTypography& typography);
    static KitDialogStyle lerp(const KitDialogStyle& a, const KitDialogStyle& b, double t);

    bool operator==(const KitDialogStyle&) const = default;
};

// A toast's card in each variant, and its texts (coloured by the variant's foreground).
struct KitToastStyle {
    struct Variant {
        QColor fill;
        QColor border;
        QColor foreground;

        bool operator==(const Variant&) const = default;
    };
    Variant plain;
    Variant primary;
    Variant destructive;
    KitDecoration decoration; // the shape; the fill and border come from the variant
    TextStyle title;
    TextStyle description;
    qreal width = 356;

    static KitToastStyle inherit(const KitColors& colors, const KitTypography& typography);
    static KitToastStyle lerp(const KitToastStyle& a, const KitToastStyle& b, double t);

    bool operator==(const KitToastStyle&) const = default;
};

} // namespace qb
