#pragma once

#include "desktop_kit/theme/kit_decoration.h"
#include "toolkit/text_style.h"

#include <QMarginsF>
#include <chrono>

namespace qb {

struct KitColors;
struct KitTypography;

struct KitTooltipStyle {
    KitDecoration decoration;
    TextStyle text;
    QMarginsF padding;
    std::chrono::milliseconds showDelay{0};

    static KitTooltipStyle inherit(const KitColors& colors, const KitTypography& typography);
    // Decoration, text and padding blend; the delay switches halfway.
    static KitTooltipStyle lerp(const KitTooltipStyle& a, const KitTooltipStyle& b, double t);

    bool operator==(const KitTooltipStyle&) const = default;
};

} // namespace qb
