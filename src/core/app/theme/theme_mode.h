#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// Which theme the view tree shows; system follows the platform's brightness. Stored by index.
enum class ThemeMode { system, light, dark };
template <> struct EnumNames<ThemeMode> {
    static constexpr std::array<std::string_view, 3> names{"system", "light", "dark"};
};

} // namespace qb
