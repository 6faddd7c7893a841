#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/notifiers/value_notifier.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace qb {

class PreferencesStore;

// Whether the hidden debug group is shown ("debug.unlocked", false when absent). Two knocks within
// 3 s toggle it; a third knock starts a new pair. The pending knock lives in memory only.
class DebugAccess : public ValueNotifier<bool> {
public:
    explicit DebugAccess(std::shared_ptr<PreferencesStore> localStorage, Clock& clock = Clock::current());

    // True when this knock toggled the switch. The new value is in place (and listeners told) before the
    // write; a failed write fails the Task and leaves the value changed.
    [[nodiscard]] QCoro::Task<bool> knock();

private:
    using ValueNotifier::set; // the value changes by knocking only

    std::shared_ptr<PreferencesStore> _localStorage;
    Clock& _clock;
    std::optional<qint64> _lastKnock; // Clock::elapsed() of the unanswered knock
};

} // namespace qb
