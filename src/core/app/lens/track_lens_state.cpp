/*
 * Makes a copy of the lens state in which unmentioned fields keep their values.
 */
#include "core/app/lens/track_lens_state.h"

namespace qb {

TrackLensState TrackLensState::copyWith(const Changes& changes) const
{
    return {changes.platformId.or_(platformId), keepOr(changes.stateType, stateType), changes.error.or_(error)};
}

} // namespace qb
