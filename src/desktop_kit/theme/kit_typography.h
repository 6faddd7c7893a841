#pragma once

#include "desktop_kit/theme/kit_typeface.h"

namespace qb {

// The kit's two typeface slots: text, and code or figures.
struct KitTypography {
    KitTypeface sans;
    KitTypeface mono;

    static KitTypography lerp(const KitTypography& a, const KitTypography& b, double t)
    {
        return {KitTypeface::lerp(a.sans, b.sans, t), KitTypeface::lerp(a.mono, b.mono, t)};
    }

    bool operator==(const KitTypography&) const = default;
};

} // namespace qb
