/*
 * Builds a new sign-in state in which fields without a change keep their value.
 */
#include "features/auth/state/auth_state.h"

namespace qb {

AuthState AuthState::copyWith(const Changes& changes) const
{
    return {keepOr(changes.stateType, stateType), changes.error.or_(error),
            keepOr(changes.awaitingBrowser, awaitingBrowser)};
}

} // namespace qb
