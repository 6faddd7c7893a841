#include "core/di/loader/initialization_steps.h"

#include "core/app/config/debug_access.h"
#include "core/app/config/pill_lift_controller.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/links/link_intake.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/app/updates/app_updater.h"
#include "core/app/updates/updates_state_controller.h"
#include "core/app/updates/velopack_updater.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/data/sources/remote/mock/images/mock_image_loader.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/di/dependencies.h"
#include "core/di/loader/stores_step.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/logging/log.h"
#include "json/app_exception.h"

namespace qb {

namespace {

using DependenciesPtr = std::shared_ptr<Dependencies>;

// The first check runs on in the background; its outcome only changes the updates state.
QCoro::Task<> _delivery(DependenciesPtr dependencies)
{
    const std::shared_ptr<AppUpdater> updater = co_await VelopackUpdater::attach();
    const auto controller = makeController<UpdatesStateController>(updater);
    dependencies->updatesController.set(controller);
    spawnDetached(controller->sync(), QStringLiteral("updates.sync"));
}

QCoro::Task<> _database(DependenciesPtr dependencies, StartupSources::Preferences preferences)
{
    dependencies->localStorage.set(preferences());
    co_return;
}

// A settings controller over the preferences, kept once its stored values are loaded.
template <class C>
QCoro::Task<> _settings(DependenciesPtr dependencies, SetOnce<std::shared_ptr<C>> Dependencies::*field)
{
    const std::shared_ptr<C> controller = makeController<C>(dependencies->localStorage());
    co_await controller->loadPreferences();
    ((*dependencies).*field).set(controller);
}

QCoro::Task<> _pillLift(DependenciesPtr dependencies)
{
    dependencies->pillLiftController.set(std::make_shared<PillLiftController>(dependencies->localStorage()));
    co_return;
}

// The title line sits 8 below the middle of the density's tap zone.
QCoro::Task<> _windowChrome(DependenciesPtr dependencies)
{
    const AppDensity density = dependencies->themeController()->state().density;
    co_await dependencies->windowChrome->attach(tapZone(density) / 2 + 8);
}

QCoro::Task<> _debugAccess(DependenciesPtr dependencies)
{
    dependencies->debugAccess.set(std::make_shared<DebugAccess>(dependencies->localStorage()));
    co_return;
}

// The intake is in place before its stream: a system without one leaves it fed by the clipboard only.
QCoro::Task<> _incomingLinks(DependenciesPtr dependencies, StartupSources::LinkStream incomingLinks)
{
    const auto links = std::make_shared<LinkIntake>();
    dependencies->links.set(links);
    try {
        links->attach(incomingLinks());
    } catch (const AppException& error) {
        Log::warning(QStringLiteral("Incoming links unavailable on this platform: %1").arg(error.toString()));
    }
    co_return;
}

QCoro::Task<> _environment(DependenciesPtr dependencies)
{
    const AppEnvironment environment = AppEnvironmentX::read(*dependencies->localStorage());
    dependencies->environment.set(environment);
    std::shared_ptr<MockScenarioController> scenario;
    if (environment == AppEnvironment::mock) {
        scenario = std::make_shared<MockScenarioController>(dependencies->localStorage());
        // Mock images are answered inside the process; elsewhere the network loader stays.
        MockImageLoader::installFor(scenario);
    }
    dependencies->scenario.set(scenario);
    Log::info(QStringLiteral("Environment: %1").arg(toName(environment)));
    if (scenario)
        Log::info(QStringLiteral("Scenario: %1").arg(toName(scenario->value())));
    co_return;
}

QCoro::Task<> _firebase(DependenciesPtr dependencies)
{
    Log::info(dependencies->environment() == AppEnvironment::mock
                  ? QStringLiteral("Firebase skipped: mock environment signs in locally")
                  : QStringLiteral("Firebase skipped: no native SDK on windows, auth goes through Identity Toolkit"));
    co_return;
}

// Nothing to load yet; the environment must be known by now.
QCoro::Task<> _preloadUser(DependenciesPtr dependencies)
{
    Q_UNUSED(dependencies->environment());
    co_return;
}

} // namespace

InitializationSteps initializationSteps(StartupSources sources)
{
    return {
        {QStringLiteral("Delivery"), _delivery},
        {QStringLiteral("Database"),
         [preferences = sources.preferences](DependenciesPtr d) { return _database(std::move(d), preferences); }},
        {QStringLiteral("Theme"),
         [](DependenciesPtr d) { return _settings(std::move(d), &Dependencies::themeController); }},
        {QStringLiteral("Locale"),
         [](DependenciesPtr d) { return _settings(std::move(d), &Dependencies::localeController); }},
        {QStringLiteral("Track lens"),
         [](DependenciesPtr d) { return _settings(std::move(d), &Dependencies::trackLensController); }},
        {QStringLiteral("Pill lift"), _pillLift},
        {QStringLiteral("Window chrome"), _windowChrome},
        {QStringLiteral("Debug access"), _debugAccess},
        {QStringLiteral("Incoming links"),
         [links = sources.incomingLinks](DependenciesPtr d) { return _incomingLinks(std::move(d), links); }},
        {QStringLiteral("Environment"), _environment},
        {QStringLiteral("Firebase"), _firebase},
        {QStringLiteral("Stores"), [sources](DependenciesPtr d) { return storesStep(std::move(d), sources); }},
        {QStringLiteral("Preload user"), _preloadUser},
    };
}

} // namespace qb
