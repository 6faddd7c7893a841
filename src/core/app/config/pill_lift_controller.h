#pragma once

#include "core/app/config/pill_lift_mode.h"
#include "core/utils/notifiers/value_notifier.h"

#include <QCoroTask>
#include <memory>

namespace qb {

class PreferencesStore;

// The pill-lift mode the ink pill selectors follow, stored under "debug.pillLift".
class PillLiftController : public ValueNotifier<PillLiftMode> {
public:
    explicit PillLiftController(std::shared_ptr<PreferencesStore> localStorage);

    // Another mode is in place (and listeners told) before the write; a failed write fails the Task and
    // leaves the mode changed. The current mode writes nothing and tells nobody.
    [[nodiscard]] QCoro::Task<> set(PillLiftMode mode);

private:
    std::shared_ptr<PreferencesStore> _localStorage;
};

} // namespace qb
