#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>

namespace qb {

enum class HapticFeedback { lightImpact, mediumImpact, selectionClick };

// The platform's haptic feedback. This desktop build has none, so the system one does nothing.
class Haptics : public ProcessService<Haptics> {
public:
    virtual ~Haptics() = default;
    // Completes when the platform has taken the request.
    [[nodiscard]] virtual QCoro::Task<> perform(HapticFeedback kind) = 0;

    static Haptics& fallback();
};

} // namespace qb
