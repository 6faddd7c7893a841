/*
 * Forwards each kind of haptic request to the Haptics service installed at the moment of the call,
 * so a ServiceOverride takes effect without any change here.
 */
#include "core/utils/haptics/haptic_feedback_helper.h"

#include "core/utils/haptics/haptics.h"

namespace qb {

QCoro::Task<> HapticFeedbackHelper::lightImpact()
{
    return Haptics::current().perform(HapticFeedback::lightImpact);
}

QCoro::Task<> HapticFeedbackHelper::mediumImpact()
{
    return Haptics::current().perform(HapticFeedback::mediumImpact);
}

QCoro::Task<> HapticFeedbackHelper::selectionClick()
{
    return Haptics::current().perform(HapticFeedback::selectionClick);
}

} // namespace qb
