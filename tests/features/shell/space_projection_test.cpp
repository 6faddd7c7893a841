// A space shown as one stack or as master and detail, and the projection between the two lists.
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/layout/master_detail_panes.h"
#include "features/shell/screens/detail_projection.h"
#include "features/shell/screens/space_projection_host.h"
#include "features/shell/state/space_navigator.h"
#include "support/memory_preferences.h"
#include "support/ui/test_host.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/page_factory.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace qb {
namespace {

// Exercises a space in its two forms: one stack, or a master pane beside a detail whose page list
// is projected from the space. The Projection tests work on the lists alone and write to either
// side to see the other follow. The ProjectionHost tests change the content width across 600 and
// check that page widgets, observers and the projection itself survive or go at the right moment.
// Pages are keyed by name, and their widgets are scroll areas whose offsets reveal whether a
// widget was kept.
PagePtr keyed(const QString& key)
{
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = key, .key = key});
}

// Every page a tall scrolling list, so a kept widget shows by its offset.
class ScrollingPages : public PageFactory {
public:
    QWidget* createWidget(const AdaptivePage&) override
    {
        auto* area = new QScrollArea;
        auto* body = new QWidget;
        // Far taller than the viewport, which leaves room to scroll to the offsets the tests set;
        // a shorter body would clamp them.
        body->setMinimumHeight(5000);
        area->setWidget(body);
        area->setWidgetResizable(true);
        return area;
    }
};

// The page must already have its widget, and that widget must come from ScrollingPages, as the
// cast is unchecked.
int offsetOf(const PagePtr& page)
{
    return static_cast<QScrollArea*>(page->widget())->verticalScrollBar()->value();
}

// Takes the list rather than a navigator, so it serves both the space's pages and the
// projection's.
QStringList keysOf(const PageList& pages)
{
    QStringList keys;
    for (const PagePtr& page : *pages)
        keys.append(page->key());
    return keys;
}

class Projection : public ::testing::Test {
protected:
    // Replaces the whole detail list in one step, which the projection then carries over to the
    // space.
    void setDetail(Pages pages) { projection.pages()->set(std::make_shared<const Pages>(std::move(pages))); }

    PagePtr placeholder = keyed(QStringLiteral("placeholder"));
    SpaceNavigator space{keyed(QStringLiteral("book"))};
    // Declared last because it is built from the placeholder and the space, and so it is also
    // destroyed before them.
    DetailProjection projection{placeholder, &space};
};

// The root "book" is swapped for the placeholder in the detail: "book", "conversation" shows as
// "placeholder", "conversation". Writing the placeholder alone takes the space back to "book".
TEST_F(Projection, ClosingTheDetailLeavesThePlaceholderAndTheSpaceAtItsRoot)
{
    space.open(keyed(QStringLiteral("conversation")));
    EXPECT_EQ(keysOf(projection.pages()->value()), (QStringList{"placeholder", "conversation"}));
    setDetail({placeholder});
    EXPECT_EQ(keysOf(projection.pages()->value()), QStringList{"placeholder"});
    EXPECT_TRUE(space.atRoot());
}

TEST_F(Projection, PlaceholdersAnywhereInTheDetailNeverReachTheSpace)
{
    const PagePtr a = keyed(QStringLiteral("a"));
    // One list has placeholders on both sides of "a", the other only after it; both must leave the
    // space at "book", "a".
    for (const Pages& detail : {Pages{placeholder, a, placeholder}, Pages{a, placeholder}}) {
        setDetail(detail);
        EXPECT_EQ(keysOf(space.pages()->value()), (QStringList{"book", "a"}));
    }
}

TEST_F(Projection, AThrowingListenerLeavesTheStepsFree)
{
    QObject guard;
    // The exception leaves through the projection's own write to the space, so its busy mark has
    // to be cleared on that path too. The guard ends the connection when the test returns, before
    // the fixture is torn down.
    QObject::connect(space.pages(), &Notifier::changed, &guard, [] { throw std::runtime_error("listener"); });
    EXPECT_THROW(setDetail({placeholder, keyed(QStringLiteral("a"))}), std::runtime_error);
    EXPECT_FALSE(projection.isBusy());
}

class ProjectionHost : public ::testing::Test {
protected:
    ProjectionHost()
    {
        dependencies->localStorage.set(std::make_shared<MemoryPreferences>());
        new DependencyInherited(&host, dependencies);
        // One pixel below the 600 at which the form changes, so every test starts with the single
        // stack.
        area = host.install<ContentAreaScope>(ContentAreaScope::Area{.width = 599});
        view = host.place(new SpaceProjectionHost({.navigator = &space,
                                                   .masterWidthKey = QStringLiteral("mail_master_width_px_v1"),
                                                   .detailRoot = keyed(QStringLiteral("placeholder")),
                                                   .factory = &factory,
                                                   .createObservers = [this] {
                                                       ++made;
                                                       return SpaceObservers{{}, [this] { ++released; }};
                                                   }}));
    }

    void widen(double width) { area->set({.width = width}); }

    // The factory and the navigators stand before the host so that they outlive it; the view holds
    // pointers to them.
    ScrollingPages factory;
    SpaceNavigator space{keyed(QStringLiteral("book"))};
    SpaceNavigator other{keyed(QStringLiteral("other"))};
    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    TestHost host;
    ContentAreaScope* area;
    SpaceProjectionHost* view;
    int made = 0;
    int released = 0;
};

TEST_F(ProjectionHost, SwitchingFormsMovesThePageWidgetsWithTheirState)
{
    const PagePtr conversation = keyed(QStringLiteral("conversation"));
    space.open(conversation);
    ASSERT_TRUE(view->stackNavigator());
    QWidget* rootWidget = space.root()->widget();
    QWidget* pageWidget = conversation->widget();
    ASSERT_TRUE(rootWidget && pageWidget);
    // Two different offsets, so a mix-up of the two widgets would show as well as a rebuilt one.
    static_cast<QScrollArea*>(rootWidget)->verticalScrollBar()->setValue(120);
    static_cast<QScrollArea*>(pageWidget)->verticalScrollBar()->setValue(340);

    // Goes into master and detail, back to the stack and in again, so both directions are covered
    // and the checks after the loop find the panes in place.
    for (const double width : {800.0, 599.0, 800.0}) {
        SCOPED_TRACE(width);
        widen(width);
        EXPECT_EQ(view->isMasterDetail(), width >= 600);
        EXPECT_EQ(space.root()->widget(), rootWidget);
        EXPECT_EQ(conversation->widget(), pageWidget);
        EXPECT_EQ(offsetOf(space.root()), 120);
        EXPECT_EQ(offsetOf(conversation), 340);
    }
    EXPECT_TRUE(view->panes()->masterPane()->isAncestorOf(rootWidget));
    EXPECT_TRUE(view->detailNavigator()->isAncestorOf(pageWidget));
}

TEST_F(ProjectionHost, ObserversGoAfterTheFrameOfTheSwitch)
{
    EXPECT_EQ(made, 1);
    widen(800);
    // The old observers are still held right after the switch; their release waits for the events
    // delivered below.
    EXPECT_EQ(released, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(released, 1);
    widen(599);
    EXPECT_EQ(made, 2);
    // Destroying the view releases the second set at once, without another turn of the event loop.
    delete view;
    EXPECT_EQ(released, 2);
}

TEST_F(ProjectionHost, TheProjectionLastsAcrossSwitchesAndGoesWithItsSpace)
{
    widen(800);
    const QPointer<DetailProjection> held = view->projection();
    ASSERT_TRUE(held);
    // The stack form shows no detail, yet the projection must live on through it, so that the next
    // switch finds the same object.
    widen(599);
    widen(800);
    EXPECT_EQ(view->projection(), held.data());
    view->setNavigator(&other);
    // A projection is bound to one space, so another navigator destroys the old one immediately
    // and brings a new one.
    EXPECT_FALSE(held);
    EXPECT_EQ(view->projection()->navigator(), &other);
}

} // namespace
} // namespace qb
