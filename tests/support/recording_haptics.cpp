/*
 * Appends each requested feedback to `performed` in call order and completes at once.
 */
#include "support/recording_haptics.h"

namespace qb {

QCoro::Task<> RecordingHaptics::perform(HapticFeedback kind)
{
    performed.append(kind);
    co_return;
}

} // namespace qb
