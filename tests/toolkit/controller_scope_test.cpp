#include "core/utils/controllers/state_controller.h"
#include "support/signal_counter.h"
#include "toolkit/controller_scope.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QWidget>
#include <gtest/gtest.h>

namespace qb {

struct ShelfState {
    int books = 0;
    bool loading = false;
    bool operator==(const ShelfState&) const = default;
};

// Counts how often its first operation was started, and lets tests set its state.
class ShelfController : public StateController<ShelfState> {
public:
    explicit ShelfController(int books = 0) : StateController(ShelfState{.books = books}) {}

    QCoro::Task<> load()
    {
        ++loads;
        co_return;
    }
    using StateController::setState;

    int loads = 0;
};

class ShelfScope : public ControllerScope<ShelfScope, ShelfController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "shelf";

    // Owns a controller it makes and loads.
    ShelfScope(QWidget* host, int books) : ControllerScope(host, std::in_place, books)
    {
        start(&ShelfController::load);
    }
    // Borrows one.
    ShelfScope(QWidget* host, std::shared_ptr<ShelfController> controller)
        : ControllerScope(host, std::move(controller))
    {
    }
};

namespace {

TEST(ControllerScope, MakesStartsAndDisposesOfTheControllerItOwns)
{
    QWidget root;
    auto* scope = new ShelfScope(&root, 3);
    const auto controller = std::static_pointer_cast<ShelfController>(scope->controller().shared_from_this());
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(ShelfScope::stateOf(&root).books, 3);
    EXPECT_FALSE(controller->isDisposed());
    delete scope;
    EXPECT_TRUE(controller->isDisposed());

    // A borrowed controller is its owner's to dispose of.
    auto borrowed = makeController<ShelfController>();
    delete new ShelfScope(&root, borrowed);
    EXPECT_FALSE(borrowed->isDisposed());
}

TEST(ControllerScope, NotifiesEachAspectOnlyWhenItIsAnotherValue)
{
    QWidget root;
    auto* view = new QWidget(&root);
    auto first = makeController<ShelfController>(2);
    auto* scope = new ShelfScope(&root, first);
    testing::SignalCounter states(scope, &ShelfScope::stateChanged);
    testing::SignalCounter controllers(scope, &ShelfScope::controllerChanged);

    first->setState({.books = 2, .loading = true});
    EXPECT_EQ(states.count(), 1);
    EXPECT_TRUE(ShelfScope::stateOf(view).loading);

    scope->setController(first);
    EXPECT_EQ(controllers.count(), 0);

    // Another controller in an equal state: the controller aspect only.
    auto twin = makeController<ShelfController>(2);
    twin->setState({.books = 2, .loading = true});
    scope->setController(twin);
    EXPECT_EQ(controllers.count(), 1);
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(&ShelfScope::controllerOf(view), twin.get());

    // One in another state: both, and the old one is heard no more.
    scope->setController(makeController<ShelfController>(5));
    EXPECT_EQ(controllers.count(), 2);
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(ShelfScope::stateOf(view).books, 5);
    twin->setState({.books = 9});
    EXPECT_EQ(states.count(), 2);
}

// A view following the state applies what it first finds at once, then once per turn however often the
// state changed in it; the controller aspect is heard at once.
TEST(ControllerScope, AViewFollowingTheStateAppliesOncePerTurn)
{
    QWidget root;
    auto* view = new QWidget(&root);
    auto controller = makeController<ShelfController>(1);
    auto* scope = new ShelfScope(&root, controller);
    QList<ShelfState> applied;
    int controllers = 0;
    ScopeLink<ShelfScope> state(view, &ShelfScope::stateChanged, [&](ShelfScope& s) { applied.append(s.state()); });
    ScopeLink<ShelfScope> control(view, &ShelfScope::controllerChanged, [&](ShelfScope&) { ++controllers; });
    root.ensurePolished();
    EXPECT_EQ(applied, QList<ShelfState>{ShelfState{.books = 1}});

    controller->setState({.books = 1, .loading = true});
    controller->setState({.books = 4});
    EXPECT_EQ(applied.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(applied, (QList<ShelfState>{ShelfState{.books = 1}, ShelfState{.books = 4}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(applied.size(), 2);

    // Another controller: the controller aspect now; the state it brings at the end of the turn.
    scope->setController(makeController<ShelfController>(7));
    EXPECT_EQ(controllers, 2);
    EXPECT_EQ(applied.size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(applied.last(), ShelfState{.books = 7});
    EXPECT_EQ(applied.size(), 3);
}

TEST(ControllerScope, NamesItselfInItsError)
{
    QWidget orphan;
    try {
        ShelfScope::stateOf(&orphan);
        ADD_FAILURE() << "no scope";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No ShelfScope widget ancestor found."));
    }
    EXPECT_THROW(ShelfScope::controllerOf(&orphan), ScopeError);
}

} // namespace
} // namespace qb

#include "controller_scope_test.moc"
