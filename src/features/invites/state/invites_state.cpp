/*
 * Makes changed copies of the invites state and hashes it.
 */
#include "features/invites/state/invites_state.h"

#include "core/data/models/hashing.h"

namespace qb {

InvitesState InvitesState::copyWith(const Changes& changes) const
{
    // Fields are given in the order the struct declares them. For the Patch fields, empty is
    // itself a value, so leaving one out keeps it while `clear` empties it.
    return {keepOr(changes.stateType, stateType), keepOr(changes.invites, invites),
            keepOr(changes.isCreating, isCreating), changes.revokingId.or_(revokingId), changes.error.or_(error)};
}

size_t qHash(const InvitesState& state, size_t seed) noexcept
{
    return qHashMulti(seed, state.stateType, state.invites, state.isCreating, optHash(state.revokingId),
                      bool(state.error));
}

} // namespace qb
