/*
 * Copies a profile state, replacing the fields the changes set and no others.
 */
#include "features/profile/state/profile_state.h"

namespace qb {

ProfileState ProfileState::copyWith(const Changes& changes) const
{
    return {keepOr(changes.stateType, stateType), changes.profile.or_(profile), changes.error.or_(error)};
}

} // namespace qb
