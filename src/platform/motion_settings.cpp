/*
 * Supplies the default motion settings, one static object made on first use that never disables
 * animations.
 */
#include "platform/motion_settings.h"

namespace qb {

namespace {

class DesktopMotionSettings final : public MotionSettings {
public:
    bool disableAnimations() const override { return false; }
};

} // namespace

MotionSettings& MotionSettings::fallback()
{
    static DesktopMotionSettings settings;
    return settings;
}

} // namespace qb
