#pragma once

#include "desktop_kit/theme/kit_decoration.h"
#include "toolkit/text_style.h"

namespace qb {

struct KitColors;
struct KitTypography;

struct KitPopoverMenuStyle {
    KitDecoration decoration;
    TextStyle itemText;
    QColor itemHoverFill;
    qreal itemHeight = 32.0;

    static KitPopoverMenuStyle inherit(const KitColors& colors, bool touch, const KitTypography& typography);
    static KitPopoverMenuStyle lerp(const KitPopoverMenuStyle& a, const KitPopoverMenuStyle& b, double t);

    bool operator==(const KitPopoverMenuStyle&) const = default;
};

} // namespace qb
