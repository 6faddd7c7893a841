#pragma once

#include "platform/motion_settings.h"

namespace qb {

// Reduced motion a test turns on and off; install with ServiceOverride<MotionSettings>.
class FakeMotionSettings final : public MotionSettings {
public:
    bool disableAnimations() const override { return _disableAnimations; }
    // Emits the change signal only when the value changes.
    void setDisableAnimations(bool disable);

private:
    bool _disableAnimations = false;
};

} // namespace qb
