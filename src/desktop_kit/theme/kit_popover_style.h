#pragma once

#include "desktop_kit/theme/kit_decoration.h"

namespace qb {

struct KitColors;

struct KitPopoverStyle {
    KitDecoration decoration;
    QColor barrier; // transparent: a popover does not dim what is behind it

    static KitPopoverStyle inherit(const KitColors& colors);
    static KitPopoverStyle lerp(const KitPopoverStyle& a, const KitPopoverStyle& b, double t);

    bool operator==(const KitPopoverStyle&) const = default;
};

} // namespace qb
