#pragma once

#include "core/utils/haptics/haptics.h"

#include <QList>

namespace qb {

// Records each feedback asked for; install with ServiceOverride<Haptics>.
class RecordingHaptics final : public Haptics {
public:
    QCoro::Task<> perform(HapticFeedback kind) override;

    QList<HapticFeedback> performed;
};

} // namespace qb
