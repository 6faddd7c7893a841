#pragma once

#include <QCoroTask>

namespace qb {

// The application's own way to haptic feedback (the component kit triggers its own).
class HapticFeedbackHelper {
public:
    HapticFeedbackHelper() = delete;
    [[nodiscard]] static QCoro::Task<> lightImpact();
    [[nodiscard]] static QCoro::Task<> mediumImpact();
    [[nodiscard]] static QCoro::Task<> selectionClick();
};

} // namespace qb
