#include "core/app/config/app_environment.h"
#include "core/app/config/pill_lift_controller.h"
#include "core/app/config/pill_lift_scope.h"
#include "core/app/settings_test_support.h"
#include "support/await_task.h"

#include "support/signal_counter.h"
#include <QWidget>

namespace qb {
namespace {

const QString kEnvironment = QStringLiteral("app.environment");
const QString kPillLift = QStringLiteral("debug.pillLift");

TEST(AppEnvironment, ReadsOnlyTheExactNameOfMock)
{
    const struct {
        std::optional<QVariant> stored;
        AppEnvironment expected;
    } cases[] = {
        {std::nullopt, AppEnvironment::production},
        {QStringLiteral("production"), AppEnvironment::production},
        {QStringLiteral("Mock"), AppEnvironment::production},
        {QStringLiteral(""), AppEnvironment::production},
        {QStringLiteral("mock"), AppEnvironment::mock},
    };
    for (const auto& c : cases) {
        const MemoryPreferences store(c.stored ? QVariantMap{{kEnvironment, *c.stored}} : QVariantMap{});
        EXPECT_EQ(AppEnvironmentX::read(store), c.expected)
            << (c.stored ? c.stored->toString() : "absent").toStdString();
    }
}

TEST(AppEnvironment, WritesTheNameAndOffersLabelsAndHints)
{
    MemoryPreferences store;
    awaitTask(AppEnvironmentX::write(store, AppEnvironment::mock));
    EXPECT_EQ(store.getString(kEnvironment), QStringLiteral("mock"));
    EXPECT_EQ(AppEnvironmentX::read(store), AppEnvironment::mock);

    EXPECT_EQ(debugChoice(AppEnvironment::mock), (DebugChoice{"mock", "no network, local sign-in"}));
    EXPECT_EQ(debugChoice(AppEnvironment::production), (DebugChoice{"production", "real backend and Firebase"}));
    EXPECT_EQ(debugChoice(PillLiftMode::byPlace), (DebugChoice{"by place", "bar out, in-flow in"}));
    EXPECT_EQ(debugChoice(PillLiftMode::free), (DebugChoice{"free", "always outside the track"}));
    EXPECT_EQ(debugChoice(PillLiftMode::contained), (DebugChoice{"contained", "always inside the track"}));
}

TEST(PillLiftMode, ReadsTheExactNameElseByPlace)
{
    const struct {
        std::optional<QString> stored;
        PillLiftMode expected;
    } cases[] = {
        {std::nullopt, PillLiftMode::byPlace},           {QStringLiteral("contained"), PillLiftMode::contained},
        {QStringLiteral("free"), PillLiftMode::free},    {QStringLiteral("byPlace"), PillLiftMode::byPlace},
        {QStringLiteral("Free"), PillLiftMode::byPlace}, {QStringLiteral("by place"), PillLiftMode::byPlace},
    };
    for (const auto& c : cases) {
        auto store = std::make_shared<MemoryPreferences>();
        if (c.stored)
            awaitTask(store->setString(kPillLift, *c.stored));
        EXPECT_EQ(PillLiftModeX::read(*store), c.expected);
        EXPECT_EQ(PillLiftController(store).value(), c.expected);
    }
}

TEST(PillLiftController, AnotherModeNotifiesAndIsStoredTheSameModeDoesNothing)
{
    auto store = std::make_shared<MemoryPreferences>(QVariantMap{{kPillLift, QStringLiteral("free")}});
    PillLiftController controller(store);
    testing::SignalCounter changed(&controller, &Notifier::changed);

    store->setFailing(true); // a write would fail the Task: the same mode must not write
    awaitTask(controller.set(PillLiftMode::free));
    EXPECT_EQ(changed.count(), 0);

    store->setFailing(false);
    awaitTask(controller.set(PillLiftMode::contained));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller.value(), PillLiftMode::contained);
    EXPECT_EQ(store->getString(kPillLift), QStringLiteral("contained"));
}

TEST(PillLiftController, AFailedWriteFailsTheCallerAndKeepsTheNewMode)
{
    auto store = std::make_shared<MemoryPreferences>();
    PillLiftController controller(store);
    testing::SignalCounter changed(&controller, &Notifier::changed);
    store->setFailing(true);
    EXPECT_ANY_THROW(awaitTask(controller.set(PillLiftMode::free)));
    EXPECT_EQ(controller.value(), PillLiftMode::free);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(store->contains(kPillLift));
}

TEST(PillLiftScope, FollowsItsControllerAndDefaultsToByPlace)
{
    auto controller = std::make_shared<PillLiftController>(std::make_shared<MemoryPreferences>());
    QWidget root;
    auto* inside = new QWidget(&root);
    QWidget outside;

    EXPECT_EQ(PillLiftScope::modeOf(inside), PillLiftMode::byPlace);
    try {
        PillLiftScope::controllerOf(inside);
        ADD_FAILURE() << "no scope yet";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No PillLiftScope widget ancestor found."));
    }

    auto* scope = new PillLiftScope(&root, controller);
    testing::SignalCounter modeChanged(scope, &PillLiftScope::modeChanged);
    awaitTask(controller->set(PillLiftMode::contained));
    EXPECT_EQ(modeChanged.count(), 1);
    EXPECT_EQ(PillLiftScope::modeOf(inside), PillLiftMode::contained);
    EXPECT_EQ(&PillLiftScope::controllerOf(inside), controller.get());
    EXPECT_EQ(PillLiftScope::modeOf(&outside), PillLiftMode::byPlace);
}

} // namespace
} // namespace qb
