// The tab selection, its scope and the boundaries that watch it.
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/scope/visit_boundary.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "support/signal_counter.h"
#include "toolkit/scope_error.h"

#include <QWidget>

namespace qb {
namespace {

TEST(BottomBarStateController, SelectingTheSelectedTabReselectsIt)
{
    BottomBarStateController controller(1);
    // -1 means that no tab has been reselected yet.
    EXPECT_EQ(controller.reselection().index(), -1);
    testing::SignalCounter changes(&controller, &Notifier::changed);
    testing::SignalCounter reselections(&controller.reselection(), &Notifier::changed);
    // Index 1 is already selected, so the value stays and the separate reselection notifier
    // signals. The step to 2 does the reverse: changed fires and the reselection count stays at 1.
    controller.setIndex(1);
    EXPECT_EQ(reselections.count(), 1);
    EXPECT_EQ(controller.reselection().index(), 1);
    EXPECT_EQ(changes.count(), 0);
    controller.setIndex(2);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(reselections.count(), 1);
    EXPECT_EQ(controller.value(), 2);
}

TEST(BottomBarScope, PublishesTheSelectionAndNamesItselfWhenMissing)
{
    // Declared before the widgets, so it outlives the scope that points to it.
    BottomBarStateController controller(0);
    QWidget host;
    QWidget* view = new QWidget(&host);
    // The scope is attached to host and is not a parent of view; the lookup from view still finds
    // it.
    auto* scope = new BottomBarScope(&host, &controller);
    BottomBarScope::scopeControllerOf(view).setIndex(2);
    EXPECT_EQ(BottomBarScope::stateOf(view), 2);
    EXPECT_EQ(&BottomBarScope::scopeControllerOf(view), scope);
    EXPECT_EQ(&BottomBarScope::controllerOf(view), &controller);

    QWidget outside;
    try {
        BottomBarScope::controllerOf(&outside);
        FAIL() << "no scope error";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No BottomBarScope widget ancestor found."));
    }
}

class Boundary : public ::testing::Test {
protected:
    VisitBoundary* make(QWidget* parent)
    {
        // The boundary watches the mail tab, index 1 in these tests. Its callbacks append to
        // calls, so a test can compare both their number and their order.
        return new VisitBoundary(
            ShellTab::mail, [this] { calls.append(QStringLiteral("visible")); },
            [this] { calls.append(QStringLiteral("hidden")); }, new QWidget, parent);
    }

    QStringList calls;
};

TEST_F(Boundary, MarksOnlyLaterChangesOfItsTab)
{
    BottomBarStateController controller(1);
    QWidget shell;
    new BottomBarScope(&shell, &controller);
    VisitBoundary* boundary = make(&shell);
    // The tab is selected from the start, which makes it visible but calls nothing.
    EXPECT_TRUE(boundary->isTabVisible());
    controller.setIndex(1); // a reselection is not a visit
    // Going from 1 to 0 leaves the tab and gives "hidden"; 0 to 2 passes between two other tabs
    // and gives nothing; 2 to 1 comes back and gives "visible".
    controller.setIndex(0);
    controller.setIndex(2);
    controller.setIndex(1);
    EXPECT_EQ(calls, (QStringList{"hidden", "visible"}));
}

TEST_F(Boundary, CountsAsVisibleOutsideAShellAndFollowsItsViewWhenMoved)
{
    QWidget loose;
    VisitBoundary* boundary = make(&loose);
    EXPECT_TRUE(boundary->isTabVisible());

    BottomBarStateController controller(0);
    QWidget shell;
    new BottomBarScope(&shell, &controller);
    // The new parent has a scope, so the boundary now follows its selection. Index 0 is another
    // tab, which turns it from visible to not visible without a "hidden" call.
    boundary->setParent(&shell);
    EXPECT_FALSE(boundary->isTabVisible());
    EXPECT_TRUE(calls.isEmpty()) << "a new place calls nothing";
    controller.setIndex(1);
    EXPECT_EQ(calls, QStringList{"visible"});
}

} // namespace
} // namespace qb
