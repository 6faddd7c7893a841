#pragma once

#include "core/app/theme/color_scheme.h"
#include "morph/theme/morph_stroke.h"

namespace qb {

struct AppSkin {
    // The contour drawn along floating morph surfaces.
    static MorphStroke floatingContour(const ColorScheme& scheme) { return {scheme.outline, 1.0}; }
};

} // namespace qb
