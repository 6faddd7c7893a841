#pragma once

#include "core/app/theme/app_density.h"
#include "core/app/theme/clamped_text_scaler.h"

namespace qb {

struct AppTextScale {
    static constexpr double minScaleFactor = 0.8;

    // The system scale times the density's text factor, never below 0.8 overall.
    static ClampedTextScaler of(const TextScaler& base, AppDensity density)
    {
        return {DensityTextScaler{base, textFactor(density)}, minScaleFactor};
    }
};

} // namespace qb
