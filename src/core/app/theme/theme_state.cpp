#include "core/app/theme/theme_state.h"

namespace qb {

ThemeState ThemeState::copyWith(const Changes& changes) const
{
    return {keepOr(changes.themeMode, themeMode), keepOr(changes.density, density),
            keepOr(changes.stateType, stateType), changes.error.or_(error)};
}

} // namespace qb
