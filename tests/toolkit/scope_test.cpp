#include "sample_scopes.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qb {

class LibraryScreen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {

TEST(Scope, FindsTheNearestScopeStartingAtTheWidgetItself)
{
    QWidget root;
    auto* outer = new SampleAccountScope(&root);
    auto* middle = new QWidget(&root);
    auto* inner = new SampleAccountScope(middle);
    auto* leaf = new QWidget(middle);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(leaf), inner);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(middle), inner);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(&root), outer);
    EXPECT_EQ(&scopeOf<SampleAccountScope>(leaf), inner);
    EXPECT_EQ(maybeScopeOf<SampleLensScope>(leaf), nullptr);
    EXPECT_STREQ(inner->name(), "lastfm");
    EXPECT_EQ(inner->host(), middle);
}

TEST(Scope, AMissingScopeThrowsTheScopeErrorNamingTheAskingView)
{
    QWidget app;
    app.setObjectName(QStringLiteral("app"));
    auto* screen = new LibraryScreen(&app);
    try {
        scopeOf<SampleAccountScope>(screen);
        FAIL() << "no error";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No LastfmScope widget ancestor found."));
        EXPECT_EQ(error.toString(),
                  QStringLiteral("No LastfmScope widget ancestor found.\n"
                                 "LibraryScreen widgets require a LastfmScope widget ancestor.\n"
                                 "The specific widget that could not find a LastfmScope ancestor was:\n"
                                 "  LibraryScreen\n"
                                 "The ownership chain for the affected widget is: "
                                 "\"LibraryScreen \u2190 QWidget#app\""));
        EXPECT_EQ(QString::fromStdString(error.what()), error.toString());
    }
    // Only the first character changes case.
    EXPECT_THROW(
        {
            try {
                scopeOf<SampleLensScope>(screen);
            } catch (const ScopeError& error) {
                EXPECT_EQ(error.summary(), QStringLiteral("No Track lensScope widget ancestor found."));
                throw;
            }
        },
        ScopeError);
    // A fault, not a failure that handlers of ordinary errors would swallow.
    static_assert(std::is_base_of_v<std::logic_error, ScopeError>);
}

TEST(ScopeLink, FollowsTheOwnerToAnotherScopeAndHearsTheAspect)
{
    QWidget a;
    QWidget b;
    auto* scopeA = new SampleAccountScope(&a);
    auto* scopeB = new SampleAccountScope(&b);
    auto* view = new QWidget(&a);
    QList<SampleAccountScope*> calls;
    ScopeLink<SampleAccountScope> link(view, &SampleAccountScope::stateChanged,
                                       [&](SampleAccountScope& s) { calls.append(&s); });

    EXPECT_EQ(link.get(), scopeA);
    scopeA->ping();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, (QList<SampleAccountScope*>{scopeA, scopeA}));

    // Moving to another parent re-resolves, reconnects and calls back once.
    view->setParent(&b);
    EXPECT_EQ(link.get(), scopeB);
    EXPECT_EQ(calls, (QList<SampleAccountScope*>{scopeA, scopeA, scopeB}));
    scopeA->ping();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 3);
    scopeB->ping();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.last(), scopeB);

    // The scope going away leaves the link empty, not dangling.
    delete scopeB;
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_EQ(calls.size(), 4);
}

// A scope made nearer calls a resolved link back once it is whole; one going tells the link at once,
// so the view never finds it gone in the middle of a paint, and what it asked for from it is dropped.
TEST(ScopeLink, HearsOfScopesMadeAboveItAndOfScopesGoing)
{
    QWidget window;
    auto* outer = new SampleAccountScope(&window);
    auto* pane = new QWidget(&window);
    auto* view = new QWidget(pane);
    QList<SampleAccountScope*> calls;
    ScopeLink<SampleAccountScope> link(view, &SampleAccountScope::stateChanged,
                                       [&](SampleAccountScope& s) { calls.append(&s); });
    window.ensurePolished();
    EXPECT_EQ(calls, QList<SampleAccountScope*>{outer});

    auto* inner = new SampleAccountScope(pane);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, (QList<SampleAccountScope*>{outer, inner}));
    EXPECT_EQ(link.get(), inner);

    // Beside the view, not above it: nothing to tell.
    new SampleAccountScope(new QWidget(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 2);

    inner->ping();
    delete inner;
    EXPECT_EQ(calls, (QList<SampleAccountScope*>{outer, inner, outer}));
    EXPECT_EQ(link.get(), outer);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 3);

    // A scope gone before its turn ended tells nothing, and a host torn down takes its links along.
    delete new SampleAccountScope(pane);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 3);
    delete pane;
    EXPECT_EQ(calls.size(), 3);
}

TEST(ScopeLink, CallsBackOnceWhenItFirstFindsItsScopeWhicheverAsksFirst)
{
    enum class First { get, polish, move };
    for (First first : {First::get, First::polish, First::move}) {
        SCOPED_TRACE(int(first));
        QWidget host;
        auto* scope = new SampleAccountScope(&host);
        auto* view = new QWidget(first == First::move ? nullptr : &host);
        QList<SampleAccountScope*> calls;
        ScopeLink<SampleAccountScope> link(view, &SampleAccountScope::stateChanged, [&](SampleAccountScope& s) {
            // The link already holds the scope it calls back with.
            EXPECT_EQ(link.get(), &s);
            calls.append(&s);
        });
        EXPECT_TRUE(calls.isEmpty());
        switch (first) {
        case First::get:
            EXPECT_EQ(link.get(), scope);
            break;
        case First::polish:
            view->ensurePolished();
            break;
        case First::move:
            (new QVBoxLayout(&host))->addWidget(view);
            break;
        }
        EXPECT_EQ(calls, QList<SampleAccountScope*>{scope});
        view->ensurePolished();
        EXPECT_EQ(link.get(), scope);
        EXPECT_EQ(calls.size(), 1);
        scope->ping();
        QCoreApplication::processEvents();
        EXPECT_EQ(calls.size(), 2);
    }
}

// A window with two panes under one track lens scope, each pane with a Last.fm scope of its own, and a
// page three levels deep in the first pane whose innermost view follows both scopes.
class ScopeLinkMoveTest : public ::testing::Test {
protected:
    ScopeLinkMoveTest()
    {
        trackLens = new SampleLensScope(&window);
        paneA = new QWidget(&window);
        paneB = new QWidget(&window);
        lastfmA = new SampleAccountScope(paneA);
        lastfmB = new SampleAccountScope(paneB);
        page = new QWidget(paneA);
        view = new QWidget(new QWidget(new QWidget(page)));
        lastfm.emplace(view, &SampleAccountScope::stateChanged,
                       [this](SampleAccountScope& s) { lastfmCalls.append(&s); });
        lens.emplace(view, &SampleLensScope::lensChanged, [this](SampleLensScope&) { ++lensCalls; });
        window.ensurePolished();
        EXPECT_EQ(lastfmCalls, QList<SampleAccountScope*>{lastfmA});
        EXPECT_EQ(lensCalls, 1);
        lastfmCalls.clear();
        lensCalls = 0;
    }

    QWidget window;
    SampleLensScope* trackLens;
    QWidget* paneA;
    QWidget* paneB;
    SampleAccountScope* lastfmA;
    SampleAccountScope* lastfmB;
    QWidget* page;
    QWidget* view;
    QList<SampleAccountScope*> lastfmCalls;
    int lensCalls = 0;
    std::optional<ScopeLink<SampleAccountScope>> lastfm;
    std::optional<ScopeLink<SampleLensScope>> lens;
};

TEST_F(ScopeLinkMoveTest, AViewFollowsAnAncestorThatMovesToAnotherScope)
{
    page->setParent(paneB);
    EXPECT_EQ(lastfmCalls, QList<SampleAccountScope*>{lastfmB});
    EXPECT_EQ(lastfm->get(), lastfmB);
    // The scope above both panes is the same: its link calls nothing.
    EXPECT_EQ(lensCalls, 0);
    EXPECT_EQ(lens->get(), trackLens);

    // The aspect comes from the new scope only.
    lastfmA->ping();
    QCoreApplication::processEvents();
    EXPECT_EQ(lastfmCalls.size(), 1);
    lastfmB->ping();
    QCoreApplication::processEvents();
    EXPECT_EQ(lastfmCalls.size(), 2);

    // A move under the same scopes calls nothing.
    page->setParent(new QWidget(paneB));
    EXPECT_EQ(lastfmCalls.size(), 2);
    EXPECT_EQ(lensCalls, 0);
}

TEST_F(ScopeLinkMoveTest, ADetachedViewHasNoScopeUntilItIsPlacedAgain)
{
    page->setParent(nullptr);
    EXPECT_EQ(lastfm->get(), nullptr);
    lastfmA->ping();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lastfmCalls.isEmpty());

    page->setParent(paneB);
    EXPECT_EQ(lastfmCalls, QList<SampleAccountScope*>{lastfmB});
    EXPECT_EQ(lensCalls, 1);
    EXPECT_EQ(lens->get(), trackLens);
}

// A page taken out of one container and put in another within one turn (from a stack into panes) shows
// what the scopes it finds hold, and is called for what changed only: a scope of its own kind other than
// the one it left, an aspect that spoke while it was out, or a call it had asked for and not had yet.
TEST_F(ScopeLinkMoveTest, AViewHandedOnThroughNoScopeWithinATurnIsCalledOnlyForWhatChanged)
{
    const auto nothing = [] {};
    struct Case {
        const char* name;
        std::function<void()> beforeLeaving;
        std::function<void()> whileOut;
        bool toPaneB;
        // The Last.fm scope its link is called with, if it is.
        SampleAccountScope* lastfmCall;
        int lensCalls;
    };
    const Case cases[] = {
        {"nothing", nothing, nothing, false, nullptr, 0},
        {"into another Last.fm scope", nothing, nothing, true, lastfmB, 0},
        {"the lens changed while out", nothing, [this] { trackLens->change(); }, false, nullptr, 1},
        {"a Last.fm call asked for before it left", [this] { lastfmA->ping(); }, nothing, false, lastfmA, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        page->setParent(paneA);
        QCoreApplication::processEvents();
        lastfmCalls.clear();
        lensCalls = 0;

        each.beforeLeaving();
        page->setParent(nullptr);
        EXPECT_EQ(lastfm->get(), nullptr);
        EXPECT_EQ(lens->get(), nullptr);
        each.whileOut();
        (new QVBoxLayout(new QWidget(each.toPaneB ? paneB : paneA)))->addWidget(page);
        const qsizetype lastfmCallCount = each.lastfmCall ? 1 : 0;
        // Called as it lands, not later: what moved it may go on to read what it shows.
        EXPECT_EQ(lastfmCalls.size(), lastfmCallCount);
        EXPECT_EQ(lastfmCalls.value(0), each.lastfmCall);
        EXPECT_EQ(lensCalls, each.lensCalls);
        EXPECT_EQ(lastfm->get(), each.toPaneB ? lastfmB : lastfmA);
        EXPECT_EQ(lens->get(), trackLens);

        // Nothing is left to call at the end of the turn, and the aspects are heard as before.
        QCoreApplication::processEvents();
        EXPECT_EQ(lastfmCalls.size(), lastfmCallCount);
        EXPECT_EQ(lensCalls, each.lensCalls);
        (each.toPaneB ? lastfmB : lastfmA)->ping();
        trackLens->change();
        QCoreApplication::processEvents();
        EXPECT_EQ(lastfmCalls.size(), lastfmCallCount + 1);
        EXPECT_EQ(lensCalls, each.lensCalls + 1);
    }
}

// A view that a handler moves while its scope tells of a change (the window widening moves pages from a
// stack into panes) may not have heard that change yet: it is called as it lands, before the handler goes
// on, and only then.
TEST_F(ScopeLinkMoveTest, AViewMovedWhileItsScopeTellsAChangeIsCalledAsItLands)
{
    int callsWhenLanded = -1;
    // Heard before the view's link, which is made again below it.
    ScopeLink<SampleLensScope> mover(&window, &SampleLensScope::lensChanged, [&](SampleLensScope&) {
        page->setParent(nullptr);
        page->setParent(paneA);
        callsWhenLanded = lensCalls;
    });
    EXPECT_EQ(mover.get(), trackLens);
    lens.emplace(view, &SampleLensScope::lensChanged, [this](SampleLensScope&) { ++lensCalls; });
    EXPECT_EQ(lens->get(), trackLens);
    lensCalls = 0;

    trackLens->change();
    EXPECT_EQ(callsWhenLanded, 1);
    EXPECT_EQ(lensCalls, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(lensCalls, 1);
    // The Last.fm scope told nothing: its link has nothing to call.
    EXPECT_TRUE(lastfmCalls.isEmpty());
}

TEST_F(ScopeLinkMoveTest, LinksMadeOrDroppedWhileAMoveCallsBackAreSafe)
{
    auto* sibling = new QWidget(page);
    std::unique_ptr<ScopeLink<SampleAccountScope>> doomed;
    std::unique_ptr<ScopeLink<SampleAccountScope>> late;
    int lateCalls = 0;
    ScopeLink<SampleAccountScope> first(page, &SampleAccountScope::stateChanged, [&](SampleAccountScope& s) {
        if (&s != lastfmB)
            return;
        doomed.reset(); // told after this one, had it stayed
        late = std::make_unique<ScopeLink<SampleAccountScope>>(sibling, &SampleAccountScope::stateChanged,
                                                               [&](SampleAccountScope&) { ++lateCalls; });
    });
    doomed = std::make_unique<ScopeLink<SampleAccountScope>>(page, &SampleAccountScope::stateChanged,
                                                             [](SampleAccountScope&) {});
    EXPECT_EQ(first.get(), lastfmA);

    page->setParent(paneB);
    EXPECT_EQ(doomed, nullptr);
    ASSERT_NE(late, nullptr);
    // Made after the move, it finds its scope when first asked.
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(late->get(), lastfmB);
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(lastfmCalls, QList<SampleAccountScope*>{lastfmB});
}

} // namespace
} // namespace qb

#include "scope_test.moc"
