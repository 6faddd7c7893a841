/*
 * Checks the guard that decides between the sign-in page and the shell, first as a plain function
 * and then inside a live navigator. The table feeds it page lists with fixed answers for signed in
 * and loading, and compares the lists it returns. The widget tests change two flags that the guard
 * reads through callbacks, then emit a notifier to make the navigator run the guard again;
 * changing a flag alone does nothing. They watch the resulting pages, the number of list changes
 * and whether a page's widget survives.
 */
#include "core/app/links/link_intake.h"
#include "core/app/root/auth_guard.h"
#include "core/app/root/root_page_factory.h"
#include "core/app/router/routes.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "support/fake_time.h"
#include "support/memory_preferences.h"
#include "support/mock/mock_stack.h"
#include "toolkit/navigation/app_navigator_widget.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

QStringList namesOf(const Pages& pages)
{
    QStringList names;
    for (const auto& page : pages)
        names << page->name();
    return names;
}

TEST(AuthGuard, Rows)
{
    // The proposals share these page objects, so a row can tell a list passed through untouched
    // from one rebuilt with new pages of the same names.
    const PagePtr auth = Routes(Routes::auth).page();
    const PagePtr shell = Routes(Routes::shell).page(), about = Routes(Routes::profileAbout).page();
    struct Row {
        const char* what;
        bool signedIn;
        bool loading;
        Pages proposal;
        QStringList expected;
        // Says whether the guard hands back an equal list. Signed out with the sign-in page
        // already showing expects the same name but false here, as the guard makes a new page even
        // then.
        bool unchanged;
    };
    // Being signed in replaces an empty list or a lone sign-in page by the shell, and leaves a
    // longer list alone. Being signed out gives the sign-in page, unless loading is under way,
    // which keeps the proposal.
    const Row rows[] = {
        {"signed in, empty", true, false, {}, {"shell"}, false},
        {"signed in, lone sign-in page", true, false, {auth}, {"shell"}, false},
        {"signed in, sign-in page and more", true, true, {auth, about}, {"auth", "profileAbout"}, true},
        {"signed out, not loading", false, false, {shell, about}, {"auth"}, false},
        {"signed out, not loading, already signing in", false, false, {auth}, {"auth"}, false},
        {"signed out, loading", false, true, {shell}, {"shell"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        bool loadingAsked = false;
        // The second callback records that it was called, which shows that the guard settles the
        // signed-in case without asking about loading.
        const PageGuard guard = createAuthGuard([&] { return row.signedIn; },
                                                [&] {
                                                    loadingAsked = true;
                                                    return row.loading;
                                                });
        const Pages result = guard(row.proposal);
        EXPECT_EQ(namesOf(result), row.expected);
        EXPECT_EQ(result == row.proposal, row.unchanged) << "a guarded list holds new pages exactly when it changed";
        EXPECT_EQ(loadingAsked, !row.signedIn) << "loading is asked only when signed out";
        for (const auto& page : result)
            EXPECT_EQ(page->key(), page->name());
    }
}

// Member order matters: the window, which owns the navigator, is declared after the notifier,
// factory and dependencies it uses, so it is destroyed before them.
struct Root {
    FakeTime time;
    // The starting flags are those of a stored session being verified: not signed in yet, but
    // loading, so the guard lets the initial shell stand.
    bool signedIn = false;
    bool loading = true;
    Notifier revalidate;
    RootPageFactory factory;
    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    QWidget window;
    AppNavigatorWidget* navigator;
    int rebuilds = 0;

    explicit Root(std::shared_ptr<LarkMoorAPI> api) : factory(std::move(api))
    {
        // The shell keeps its sidebar's layout in the preferences and paints in the theme.
        dependencies->localStorage.set(std::make_shared<MemoryPreferences>());
        dependencies->links.set(std::make_shared<LinkIntake>());
        new DependencyInherited(&window, dependencies);
        new ThemeScope(&window, AppTheme::of(Brightness::light, VisualDensity{}));
        // The guard's callbacks capture `this` and the navigator gets the addresses of two
        // members, so this object has to stay where it was built.
        navigator = new AppNavigatorWidget(
            {.navigation = {.pages = {Routes(Routes::shell).page()},
                            .guards = {createAuthGuard([this] { return signedIn; }, [this] { return loading; })},
                            .revalidate = &revalidate},
             .factory = &factory},
            &window);
        window.resize(640, 400);
        navigator->resize(640, 400);
        window.show();
        // Connected after the navigator is built, so its initial list isn't counted.
        QObject::connect(&navigator->navigator(), &PageListNavigator::pagesChanged, [this] { ++rebuilds; });
    }
    // Runs before the members are destroyed, so widgets waiting for deletion go while the objects
    // they use still exist.
    ~Root() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    const Pages& pages() const { return *navigator->navigator().pages(); }
};

// The shell the guard keeps reads the mock back end.
class GuardedRoot : public MockStack {};

TEST_F(GuardedRoot, StoredSessionKeepsTheShellWhileVerifyingAndRevalidatingChangesNothing)
{
    Root root(sharedApi());
    ASSERT_EQ(namesOf(root.pages()), QStringList{"shell"});
    const PageList shown = root.navigator->navigator().pages();
    // Two emits, one while still verifying and one once signed in; the guard keeps the shell in
    // both, for different reasons.
    Q_EMIT root.revalidate.changed();
    root.signedIn = true;
    root.loading = false;
    Q_EMIT root.revalidate.changed();
    EXPECT_EQ(root.rebuilds, 0);
    EXPECT_EQ(root.navigator->navigator().pages(), shown);
}

TEST_F(GuardedRoot, SignInPageKeepsItsWidgetAcrossNewPageObjects)
{
    Root root(sharedApi());
    // Signed out and no longer loading, so this emit replaces the shell by the sign-in page: the
    // first counted change.
    root.loading = false;
    Q_EMIT root.revalidate.changed();
    ASSERT_EQ(namesOf(root.pages()), QStringList{"auth"});
    const PagePtr first = root.pages().first();
    QWidget* const widget = first->widget();
    ASSERT_TRUE(widget);
    // Gives the transition time to pass, so that the next change starts from a settled view.
    root.time.advance(400ms);

    // The state changes again (say, a failed attempt ends): the guard makes a new sign-in page.
    Q_EMIT root.revalidate.changed();
    const PagePtr second = root.pages().first();
    EXPECT_NE(second, first);
    // The navigator hands the widget from the old page object to the new one, so what the user has
    // typed would not vanish with a new list. The list did change, hence a count of 2.
    EXPECT_EQ(second->widget(), widget);
    EXPECT_EQ(root.rebuilds, 2);
    // The old page leaves during this time and deferred deletions are then delivered; a widget
    // still tied to that page would be gone by the check below.
    root.time.advance(400ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(second->widget(), widget) << "the old page's leaving must not take the widget along";
    EXPECT_TRUE(widget->isVisible());

    root.signedIn = true;
    Q_EMIT root.revalidate.changed();
    EXPECT_EQ(namesOf(root.pages()), QStringList{"shell"});
}

} // namespace
} // namespace qb
