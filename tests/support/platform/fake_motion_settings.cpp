/*
 * Stores the new value before signalling, so a slot that reads disableAnimations() sees it.
 */
#include "support/platform/fake_motion_settings.h"

namespace qb {

void FakeMotionSettings::setDisableAnimations(bool disable)
{
    if (disable == _disableAnimations)
        return;
    _disableAnimations = disable;
    Q_EMIT disableAnimationsChanged(disable);
}

} // namespace qb
