#include "core/data/sources/remote/mock/mock_scenario_controller.h"

#include "core/utils/logging/log.h"
#include "platform/preferences_store.h"

namespace qb {

MockScenarioController::MockScenarioController(std::shared_ptr<PreferencesStore> localStorage, const Clock& clock)
    : ValueNotifier<MockScenario>(MockScenarioX::read(*localStorage)), _localStorage(std::move(localStorage)),
      _clock(clock), _world(std::make_unique<MockWorld>(value(), _clock))
{
}

MockScenarioController::~MockScenarioController() = default;

QCoro::Task<> MockScenarioController::restart(MockScenario scenario)
{
    _world = std::make_unique<MockWorld>(scenario, _clock);
    Log::info(QStringLiteral("[MockScenarioController] World restarted: ") + toName(scenario));
    // Listeners hear of a restart even when the value stays: the screens then read the fresh world.
    if (scenario == value())
        Q_EMIT changed();
    else
        set(scenario);
    return MockScenarioX::write(*_localStorage, scenario);
}

} // namespace qb
