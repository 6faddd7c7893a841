#include "core/app/updates/updates_scope.h"
#include "core/utils/controllers/make_controller.h"
#include "support/await_task.h"
#include "support/signal_counter.h"
#include "support/ui/fake_updater.h"

#include "core/app/settings_test_support.h"

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace qb {
namespace {

using ::qb::testing::SignalCounter;

// A view below a scope over the controller of an installed copy.
class UpdatesScopeTest : public testing::SettingsTest {
protected:
    // The scope lets go of its controllers before they are flushed.
    void TearDown() override
    {
        delete host;
        controller.reset();
        SettingsTest::TearDown();
    }

    std::shared_ptr<FakeUpdater> updater = std::make_shared<FakeUpdater>();
    std::shared_ptr<UpdatesStateController> controller = makeController<UpdatesStateController>(updater);
    QWidget* host = new QWidget;
    QWidget* view = new QWidget(host);
    UpdatesScope* scope = new UpdatesScope(host, controller);
};

// Every download percentage is a state of its own for the state aspect; the controller aspect hears
// only of another controller object.
TEST_F(UpdatesScopeTest, ProgressNotifiesTheStateAspectAndOnlyAnotherControllerTheControllerAspect)
{
    updater->offer = UpdateOffer{QStringLiteral("1.5.0"), {}};
    updater->progress = {35, 36};
    SignalCounter states(scope, &UpdatesScope::stateChanged);
    SignalCounter controllers(scope, &UpdatesScope::controllerChanged);
    awaitTask(controller->sync());
    // loading, offer at 0, 35, 36, ready
    EXPECT_EQ(states.count(), 5);
    EXPECT_EQ(controllers.count(), 0);
    EXPECT_EQ(&UpdatesScope::controllerOf(view), controller.get());

    scope->setController(controller);
    EXPECT_EQ(controllers.count(), 0);
    const auto other = makeController<UpdatesStateController>(nullptr);
    scope->setController(other);
    EXPECT_EQ(controllers.count(), 1);
    EXPECT_EQ(states.count(), 6); // the other controller's state differs
    EXPECT_EQ(&UpdatesScope::controllerOf(view), other.get());
    EXPECT_FALSE(controller->isDisposed()); // borrowed
}

// A view reads the state at once and follows it through a link, whose last call shows the last state.
TEST_F(UpdatesScopeTest, AViewFollowsTheStateThroughALink)
{
    EXPECT_EQ(UpdatesScope::stateOf(view).currentVersion, QStringLiteral("1.4.0"));
    QList<StateType> applied;
    ScopeLink<UpdatesScope> link(view, &UpdatesScope::stateChanged,
                                 [&applied](UpdatesScope& s) { applied.append(s.state().stateType); });
    EXPECT_EQ(link.get(), scope);
    EXPECT_EQ(applied, QList<StateType>{StateType::idle});

    updater->checkHasABug = true;
    awaitTask(controller->sync());
    QCoreApplication::processEvents();
    EXPECT_EQ(applied.last(), StateType::failure);
}

TEST(UpdatesScope, ALookupWithoutTheScopeNamesUpdates)
{
    QWidget orphan;
    const std::function<void()> lookUps[] = {[&] { UpdatesScope::stateOf(&orphan); },
                                             [&] { UpdatesScope::controllerOf(&orphan); }};
    for (const auto& lookUp : lookUps) {
        try {
            lookUp();
            ADD_FAILURE() << "no scope";
        } catch (const ScopeError& error) {
            EXPECT_EQ(error.summary(), QStringLiteral("No UpdatesScope widget ancestor found."));
        }
    }
}

} // namespace
} // namespace qb
