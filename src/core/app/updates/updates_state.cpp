#include "core/app/updates/updates_state.h"

namespace qb {

UpdatesState UpdatesState::copyWith(const Changes& changes) const
{
    return {currentVersion,
            keepOr(changes.stateType, stateType),
            changes.offer.or_(offer),
            changes.progress.or_(progress),
            keepOr(changes.ready, ready),
            changes.error.or_(error)};
}

} // namespace qb
