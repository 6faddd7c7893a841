/*
 * Drives a LibraryScope from the outside, as a view elsewhere in the widget tree would, by looking
 * it up from a plain widget and calling its controller. The host widget is the parent of the
 * scope, the localizations and the view, so resetting it tears down the whole setup at once. The
 * first tests need a finished load and check notifications, search words and the lookup error. The
 * later ones destroy the host while a load, an archive read or a departure is pending, then let
 * the held work run out.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "features/library/scope/library_scope.h"
#include "library_test_support.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QWidget>

namespace qb {
namespace {

using namespace std::chrono_literals;

class LibraryScopeTest : public LivedStack {
protected:
    // Deletes the scope, the words and the view along with the host, so the raw pointers to them
    // must not be used afterwards.
    void release() override { host.reset(); }

    LibraryScope* place()
    {
        // The host owns the scope. Waiting for success means a test starts with the first load
        // done and its entries readable.
        auto* scope = new LibraryScope(host.get(), sharedApi());
        runUntil(time, [this] { return LibraryScope::stateOf(view).stateType == StateType::success; });
        return scope;
    }

    // Declared before the two members below, because their initializers already pass host.get() as
    // parent.
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    AppLocalizationsScope* words =
        new AppLocalizationsScope(host.get(), lookupAppLocalizations(QLocale(QLocale::English)));
    QWidget* view = new QWidget(host.get());
};

TEST_F(LibraryScopeTest, ViewsHearOnlyTheAspectTheyFollowAndOnlyRealChanges)
{
    // Both links are made before the scope exists, so their counts include the call for finding
    // it.
    int controllerCalls = 0;
    int stateCalls = 0;
    ScopeLink<LibraryScope> controllerLink(view, &ControllerScopeBase::controllerChanged,
                                           [&](LibraryScope&) { ++controllerCalls; });
    ScopeLink<LibraryScope> stateLink(view, &ControllerScopeBase::stateChanged, [&](LibraryScope&) { ++stateCalls; });
    place();
    QCoreApplication::processEvents(); // the state aspect calls back at the end of the turn
    ASSERT_NE(controllerLink.get(), nullptr);
    ASSERT_NE(stateLink.get(), nullptr);
    EXPECT_EQ(controllerCalls, 1); // finding the scope, nothing after
    EXPECT_GT(stateCalls, 1);
    EXPECT_EQ(LibraryScope::stateOf(view).entries.size(), 15);

    // The same library again is an equal snapshot.
    const int calls = stateCalls;
    awaitTask(LibraryScope::scopeControllerOf(view).refresh());
    QCoreApplication::processEvents();
    EXPECT_EQ(stateCalls, calls);
    awaitTask(LibraryScope::scopeControllerOf(view).markListened(QStringLiteral("lib-001")));
    QCoreApplication::processEvents();
    EXPECT_GT(stateCalls, calls);
    EXPECT_EQ(controllerCalls, 1);
}

TEST_F(LibraryScopeTest, SearchReadsVibeWordsInTheLanguageOfEachCall)
{
    // One scope serves both searches: the same text matches no English vibe word, then three vibes
    // once the words are Russian.
    LibraryScope* scope = place();
    scope->search(QStringLiteral("vibe:тих"));
    EXPECT_TRUE(LibraryScope::stateOf(view).filters.vibes.isEmpty());
    words->setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    scope->search(QStringLiteral("vibe:тих"));
    EXPECT_EQ(LibraryScope::stateOf(view).filters.vibes,
              (QList<Vibe>{Vibe::sadness, Vibe::peacefulness, Vibe::tenderness}));
    scope->markArrivalsSeen();
    scope->clearSearch();
    EXPECT_FALSE(LibraryScope::stateOf(view).isSearching());
}

TEST_F(LibraryScopeTest, AMissingScopeNamesLibraryScope)
{
    QWidget orphan;
    try {
        LibraryScope::stateOf(&orphan);
        FAIL() << "no scope error";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), "No LibraryScope widget ancestor found.");
    }
}

// The scope goes while its controller still waits: nothing may touch it afterwards.
TEST_F(LibraryScopeTest, GoesDuringAHeldLoad)
{
    // Held before the scope is built so that its first load is caught; place() would wait for a
    // success that cannot come.
    delays.hold = true;
    new LibraryScope(host.get(), sharedApi());
    runUntil(time, [this] { return delays.pending().size() == 1; });
    host.reset();
    delays.endAll();
    drainStore();
    EXPECT_TRUE(log.lines().filter(QStringLiteral("[LibraryStateController]")).isEmpty());
}

TEST_F(LibraryScopeTest, GoesDuringAHeldArchiveHalf)
{
    // The first load finishes here, so the single delay pending below belongs to the archive.
    LibraryScope* scope = place();
    delays.hold = true;
    scope->setView(LibraryView::archive);
    runUntil(time, [this] { return delays.pending().size() == 1; });
    host.reset();
    delays.endAll();
    time.flush();
}

TEST_F(LibraryScopeTest, GoesDuringADeparture)
{
    LibraryScope* scope = place();
    awaitTask(scope->toggleArchive(QStringLiteral("lib-001")));
    // The departure waits on one sleeper. Destroying the host must cancel it, and the time
    // advanced afterwards would let a leftover fire.
    EXPECT_EQ(time.pendingSleepers(), 1);
    host.reset();
    EXPECT_EQ(time.pendingSleepers(), 0);
    time.advance(300ms);
}

} // namespace
} // namespace qb
