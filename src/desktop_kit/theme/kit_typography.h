#pragma once

#include "desktop_kit/theme/kit_typeface.h"

namespace qb {

// The kit's two typeface slots: text, and code or figures.
struct KitTypography {
    KitTypeface sans;
    KitTypeface mono;

    bool operator==(const KitTypography&) const = default;
};

} // namespace qb
