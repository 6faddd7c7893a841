/*
 * Supplies the Haptics used when none is installed; its perform finishes without doing anything.
 */
#include "core/utils/haptics/haptics.h"

namespace qb {

namespace {

class NoHaptics final : public Haptics {
public:
    QCoro::Task<> perform(HapticFeedback) override { co_return; }
};

} // namespace

Haptics& Haptics::fallback()
{
    static NoHaptics none;
    return none;
}

} // namespace qb
