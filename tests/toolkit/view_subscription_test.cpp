/*
 * Checks that a subscription gathers several requests to apply into one call when the event loop
 * next runs, while the controller's own signal fires for each change. The tests drive the turns by
 * hand: they change state, look at what has been applied, then call processEvents to end the turn.
 * One test follows a controller's signal, the other schedules through a link to a scope.
 */
#include "core/utils/controllers/make_controller.h"
#include "core/utils/controllers/state_controller.h"
#include "sample_scopes.h"
#include "toolkit/view_subscription.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qb {
namespace {

enum class Phase { idle, loading, success };

class LoadController : public StateController<Phase> {
public:
    LoadController() : StateController(Phase::idle) {}
    void set(Phase phase) { setState(phase); }
};

// A view that records each apply of the controller's state.
class LoadView : public QWidget {
public:
    explicit LoadView(const LoadController* controller) : _controller(controller)
    {
        // The direct call to apply below records the starting state at once, so the list begins
        // with idle before a turn has passed.
        subscription.follow(controller, &ControllerBase::stateChanged);
        apply();
    }

    void apply() { applied.append(_controller->state()); }

    QList<Phase> applied;
    // Declared after the list its callback appends to, so it is destroyed before that list.
    ViewSubscription subscription{[this] { apply(); }};

private:
    const LoadController* _controller;
};

TEST(ViewSubscription, AViewAppliesOncePerTurnWhileTheControllerTellsEveryChange)
{
    const auto controller = makeController<LoadController>();
    int notified = 0;
    QObject::connect(controller.get(), &ControllerBase::stateChanged, [&] { ++notified; });
    auto view = std::make_unique<LoadView>(controller.get());

    controller->set(Phase::loading);
    controller->set(Phase::success);
    EXPECT_EQ(notified, 2);
    // Both changes are still waiting here. The callback reads the state when it runs, so loading
    // is skipped and only success is added.
    EXPECT_EQ(view->applied, QList<Phase>{Phase::idle});
    QCoreApplication::processEvents();
    EXPECT_EQ(view->applied, (QList<Phase>{Phase::idle, Phase::success}));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->applied.size(), 2);

    // A flush applies at once, and the end of the turn then has nothing left to apply.
    controller->set(Phase::loading);
    EXPECT_TRUE(view->subscription.isScheduled());
    view->subscription.flush();
    EXPECT_EQ(view->applied.last(), Phase::loading);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->applied.size(), 3);

    // An apply asked for dies with the view.
    controller->set(Phase::success);
    // The view goes while an apply is waiting. Its callback captured the view, so running it in
    // the next turn would touch freed memory.
    view.reset();
    QCoreApplication::processEvents();
}

TEST(ViewSubscription, AFirstResolveAndAChangeInOneTurnApplyOnce)
{
    QWidget host;
    auto* scope = new SampleAccountScope(&host);
    auto* view = new QWidget(&host);
    int applies = 0;
    // Declared before the link whose callback uses it, so it outlives that link.
    ViewSubscription subscription([&] { ++applies; });
    ScopeLink<SampleAccountScope> link(view, &SampleAccountScope::stateChanged,
                                       [&](SampleAccountScope&) { subscription.schedule(); });
    host.ensurePolished();
    scope->ping();
    scope->ping();
    EXPECT_EQ(applies, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(applies, 1);
}

} // namespace
} // namespace qb
