/*
 * Copies a state, taking each field the changes set and keeping the others as they are.
 */
#include "features/profile/state/lastfm_state.h"

namespace qb {

LastfmState LastfmState::copyWith(const Changes& changes) const
{
    return {keepOr(changes.stateType, stateType), changes.connection.or_(connection),
            keepOr(changes.awaiting, awaiting), keepOr(changes.expired, expired), changes.error.or_(error)};
}

} // namespace qb
