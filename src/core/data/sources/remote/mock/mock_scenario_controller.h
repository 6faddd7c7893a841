#pragma once

#include "core/data/sources/remote/mock/mock_scenario.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/utils/async/clock.h"
#include "core/utils/notifiers/value_notifier.h"

#include <QCoroTask>
#include <memory>

namespace qb {

class PreferencesStore;

// The chosen mock scenario and the world made for it. The mock back end reads `world()` on every
// request, so a restart takes effect at the next request of clients already running.
class MockScenarioController final : public ValueNotifier<MockScenario> {
public:
    // The stored "app.scenario" (lived when it names none) and a fresh world for it.
    explicit MockScenarioController(std::shared_ptr<PreferencesStore> localStorage,
                                    const Clock& clock = Clock::current());
    ~MockScenarioController() override;

    MockWorld& world() const { return *_world; }

    // Drops the world with all its changes for a fresh one of `scenario`, tells the listeners (also when
    // the value stays the same) and completes once the preference is written.
    [[nodiscard]] QCoro::Task<> restart(MockScenario scenario);

private:
    std::shared_ptr<PreferencesStore> _localStorage;
    const Clock& _clock;
    std::unique_ptr<MockWorld> _world;
};

} // namespace qb
