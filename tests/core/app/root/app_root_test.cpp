// The root over the mock back end: its controllers, its guard and its scenario key.
#include "core/app/lens/track_lens_scope.h"
#include "core/app/root/app_root.h"
#include "core/app/root/world_root.h"
#include "core/app/updates/updates_scope.h"
#include "core/utils/controllers/controller_observer.h"
#include "core/utils/process_service.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/profile/state/profile_state_controller.h"
#include "root_stack.h"
#include "support/qt_printers.h"
#include "toolkit/navigation/app_navigator_widget.h"

#include <QCoroSignal>
#include <QPointer>

namespace qb {
namespace {

// Which controllers come and go, in order.
class Lifecycles final : public ControllerObserver {
public:
    // Holds one line per event, "created X" or "disposed X", in the order of arrival, so a test
    // can compare both the set and the sequence.
    QStringList events;

protected:
    void onCreate(const ControllerBase& controller) override { events << "created " + controller.displayName(); }
    void onDispose(const ControllerBase& controller) override { events << "disposed " + controller.displayName(); }
};

class AppRootTest : public RootStack {
protected:
    // Anything the gateway or the settings should find stored must be written before this, since
    // filling already reads it. The two steps are separate so that a test can act between them.
    void mount()
    {
        fill();
        place();
    }
    void place()
    {
        // The window owns the world, so it goes with the window's other children at tear-down. It
        // is placed after filling because the dependencies are published on that same window.
        world = new WorldRoot(&window);
        world->resize(window.size());
        window.show();
        time.flush();
    }
    // Asks the world anew at each call, so after a scenario change this is the new root. It needs
    // `place` to have run.
    AppRoot& root() const { return *world->root(); }
    const PageList& pages() const { return root().navigator().navigator().pages(); }
    QStringList pageNames() const
    {
        QStringList names;
        for (const PagePtr& page : *pages())
            names << page->name();
        return names;
    }
    // Counting starts here, so the lists set while mounting are left out; the tests read the
    // running count from `rebuilds`.
    int countRebuilds()
    {
        QObject::connect(&root().navigator().navigator(), &PageListNavigator::pagesChanged, [this] { ++rebuilds; });
        return rebuilds;
    }
    // Until the running verification or sign-in has ended.
    void waitWhileLoading() { awaitTask(settled(root().authController())); }

    WorldRoot* world = nullptr;
    int rebuilds = 0;

private:
    // The controller is taken by value so that the coroutine keeps it alive while suspended. The
    // state is checked again after each signal, because a change may still leave it loading; if
    // nothing is loading, the task ends without waiting.
    static QCoro::Task<> settled(std::shared_ptr<AuthStateController> controller)
    {
        while (controller->state().stateType == StateType::loading)
            co_await qCoro(controller.get(), &ControllerBase::stateChanged);
    }
};

TEST_F(AppRootTest, AnotherScenarioBuildsANewRootAndTheSameOneKeepsIt)
{
    Lifecycles observer;
    ServiceOverride<ControllerObserver> observing(observer);
    fill();
    // Filling makes controllers of its own (theme, locale, lens), so the list is emptied to leave
    // just those that come with the root.
    observer.events.clear();
    place();
    EXPECT_EQ(observer.events, QStringList({"created ProfileStateController", "created AuthStateController"}));
    // The guarded pointer turns null once the root is deleted, while the two shared pointers keep
    // the old controllers alive, so they can still be asked whether they were disposed.
    const QPointer<AppRoot> first = world->root();
    const auto firstAuth = root().authController();
    const auto firstProfile = root().profileController();

    awaitTask(scenario->restart(MockScenario::lived));
    // Delivers pending deferred deletions now; without this a root on its way out would still look
    // alive, and the check that it stayed would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(world->root(), first.data());
    EXPECT_FALSE(firstAuth->isDisposed());
    EXPECT_EQ(observer.events.size(), 2);

    observer.events.clear();
    awaitTask(scenario->restart(MockScenario::newcomer));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // The old controller is still held here, so the new one can't have been given its address and
    // differing pointers do mean a new object.
    EXPECT_NE(root().authController(), firstAuth);
    EXPECT_NE(root().profileController(), firstProfile);
    EXPECT_TRUE(firstAuth->isDisposed());
    EXPECT_TRUE(firstProfile->isDisposed());
    // The new pair is made before the old one is disposed, and the disposal runs in reverse: auth,
    // made after profile, goes before it.
    EXPECT_EQ(observer.events, QStringList({"created ProfileStateController", "created AuthStateController",
                                            "disposed AuthStateController", "disposed ProfileStateController"}));
    EXPECT_EQ(pageNames(), QStringList{"auth"}) << "the new root's guard has run";
    EXPECT_TRUE(root().isVisible());
}

TEST_F(AppRootTest, EveryStateChangeRunsTheGuardAndOnlyAnotherListRebuilds)
{
    mount();
    ASSERT_EQ(pageNames(), QStringList{"auth"});
    const PageList signIn = pages();
    countRebuilds();

    // Signing in: loading keeps the sign-in page where it is.
    delays.hold = true;
    // With the delays held the sign-in can't finish, which leaves the loading state in place long
    // enough to be looked at.
    auto signingIn = root().authController()->signInWithEmail(QStringLiteral("me@example.com"), QStringLiteral("pw"));
    time.flush();
    ASSERT_EQ(root().authController()->state().stateType, StateType::loading);
    EXPECT_EQ(pages(), signIn);
    // The hold is lifted first, so that delays begun by the continuing sign-in don't stick, and
    // then those already waiting are ended.
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(signingIn));
    EXPECT_EQ(pageNames(), QStringList{"shell"});
    // One change for the whole sign-in: the move to loading left the list as it was, and just the
    // swap from auth to shell counted.
    EXPECT_EQ(rebuilds, 1);

    // Another profile value that leaves the shell where it is.
    const PageList shell = pages();
    const UserProfile renamed = root().profileController()->state().profile->copyWith({.name = QStringLiteral("M")});
    root().profileController()->setProfile(renamed);
    EXPECT_EQ(pages(), shell);
    EXPECT_EQ(rebuilds, 1);

    // Without a profile, and with nothing loading, the guard swaps the shell for the sign-in page,
    // the second counted change.
    root().profileController()->clearProfile();
    EXPECT_EQ(pageNames(), QStringList{"auth"});
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(AppRootTest, AHeldSessionKeepsTheShellWhileItIsVerifiedAndAfter)
{
    awaitTask(preferences->setBool(QStringLiteral("mock.session"), true));
    // Held before mounting, so that the verification the root starts is still running when the
    // first pages are checked.
    delays.hold = true;
    mount();
    countRebuilds();
    ASSERT_EQ(root().authController()->state().stateType, StateType::loading);
    EXPECT_EQ(pageNames(), QStringList{"shell"});
    const PageList shown = pages();

    delays.hold = false;
    delays.endAll();
    waitWhileLoading();
    ASSERT_TRUE(root().profileController()->state().profile);
    // The end of the verification runs the guard again, but a signed-in user with the shell open
    // needs no other list, so the count stays at 0.
    EXPECT_EQ(pages(), shown);
    EXPECT_EQ(rebuilds, 0);
}

TEST_F(AppRootTest, ARefusedVerificationShowsTheSignInPageAndKeepsTheSession)
{
    awaitTask(preferences->setBool(QStringLiteral("mock.session"), true));
    // The refusal stays scripted for repeated calls too, so a second attempt would meet the same
    // 403.
    script("POST", "/api/auth/v1/introspect", 403,
           R"({"type":"about:blank","status":403,"code":"ACCOUNT_SUSPENDED","detail":"Suspended"})",
           Times::untilRemoved);
    mount();
    waitWhileLoading();
    EXPECT_EQ(root().profileController()->state().profile, std::nullopt);
    EXPECT_EQ(tokens->accessToken(), "");
    // Being refused empties the profile and the access token but leaves the stored session. The
    // state is then failure rather than loading, so the guard no longer spares the shell.
    EXPECT_TRUE(gateway->hasSession());
    EXPECT_EQ(root().authController()->state().stateType, StateType::failure);
    EXPECT_EQ(pageNames(), QStringList{"auth"});
}

TEST_F(AppRootTest, TheTrackLensFollowsThePrimaryPlatformOfTheProfile)
{
    mount();
    // The lookup starts from a widget inside the root, as a page's would, and is repeated after
    // each profile change: none, SPOTIFY, APPLE_MUSIC, then none again.
    const QWidget* view = &root().navigator();
    EXPECT_EQ(TrackLensScope::platformOf(view), std::nullopt);
    UserProfile profile;
    profile.id = QStringLiteral("me");
    profile.primaryPlatformId = QStringLiteral("SPOTIFY");
    root().profileController()->setProfile(profile);
    EXPECT_EQ(TrackLensScope::platformOf(view), QStringLiteral("SPOTIFY"));
    root().profileController()->setProfile(profile.copyWith({.primaryPlatformId = QStringLiteral("APPLE_MUSIC")}));
    EXPECT_EQ(TrackLensScope::platformOf(view), QStringLiteral("APPLE_MUSIC"));
    root().profileController()->clearProfile();
    EXPECT_EQ(TrackLensScope::platformOf(view), std::nullopt);
}

TEST_F(AppRootTest, PagesReachTheContainersUpdatesController)
{
    mount();
    // Compares addresses: the scope must hand out the very controller the container holds, not
    // another of the same type.
    EXPECT_EQ(&UpdatesScope::controllerOf(&root().navigator()), updates.get());
}

} // namespace
} // namespace qb
