#pragma once

#include "core/data/models/enum_names.h"
#include "core/utils/debug_choice.h"

namespace qb {

class PreferencesStore;

// The debug override of how ink pill selectors lift their pill. byPlace keeps the lift each selector's
// place gives it; free and contained replace every lift that is not the detached one.
enum class PillLiftMode { byPlace, free, contained };
template <> struct EnumNames<PillLiftMode> {
    static constexpr std::array<std::string_view, 3> names{"byPlace", "free", "contained"};
};

DebugChoice debugChoice(PillLiftMode mode);

namespace PillLiftModeX {
// The value named exactly by "debug.pillLift"; byPlace when it is absent or names none.
PillLiftMode read(const PreferencesStore& localStorage);
} // namespace PillLiftModeX

} // namespace qb
