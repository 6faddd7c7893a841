#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class MockScenarioControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<MockScenarioController> controller() const
    {
        auto built = std::make_unique<MockScenarioController>(preferences, time);
        QObject::connect(built.get(), &Notifier::changed, [this] { ++notified; });
        return built;
    }

    FakeTime time;
    LogCapture log;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    mutable int notified = 0;
};

TEST_F(MockScenarioControllerTest, StartsFromTheStoredScenarioAndLivedWhenItNamesNone)
{
    preferences = std::make_shared<MemoryPreferences>(QVariantMap{{"app.scenario", "Quiet"}});
    EXPECT_EQ(controller()->value(), MockScenario::lived);
    preferences = std::make_shared<MemoryPreferences>(QVariantMap{{"app.scenario", "quiet"}});
    const auto quiet = controller();
    EXPECT_EQ(quiet->value(), MockScenario::quiet);
    EXPECT_EQ(quiet->world().scenario(), MockScenario::quiet);
}

TEST_F(MockScenarioControllerTest, ARestartGivesAFreshWorldTellsListenersOnceAndStoresTheScenario)
{
    const auto scenario = controller();
    scenario->world().updateProfile({.name = QStringLiteral("Changed")});

    awaitTask(scenario->restart(MockScenario::lived));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(scenario->value(), MockScenario::lived);
    EXPECT_EQ(scenario->world().me(), MockSeeds::of(MockScenario::lived, time).me);

    awaitTask(scenario->restart(MockScenario::quiet));
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(scenario->value(), MockScenario::quiet);
    EXPECT_EQ(scenario->world().scenario(), MockScenario::quiet);
    EXPECT_EQ(preferences->values().value("app.scenario"), "quiet");
    EXPECT_EQ(log.lines(LogLevel::info), (QStringList{"[MockScenarioController] World restarted: lived",
                                                      "[MockScenarioController] World restarted: quiet"}));
    EXPECT_EQ(controller()->value(), MockScenario::quiet);
}

} // namespace
} // namespace qb
