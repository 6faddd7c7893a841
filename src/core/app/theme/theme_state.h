#pragma once

#include "core/app/theme/app_density.h"
#include "core/app/theme/theme_mode.h"
#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"

#include <exception>
#include <optional>

namespace qb {

struct ThemeState {
    ThemeMode themeMode = ThemeMode::dark;
    AppDensity density = AppDensity::comfortable;
    StateType stateType = StateType::idle;
    std::exception_ptr error = {};

    struct Changes {
        std::optional<ThemeMode> themeMode = {};
        std::optional<AppDensity> density = {};
        std::optional<StateType> stateType = {};
        Patch<std::exception_ptr> error = {};
    };
    ThemeState copyWith(const Changes& changes) const;

    bool operator==(const ThemeState&) const = default;
};

} // namespace qb
