// The Last.fm scope over the mock back end: it loads, follows the application's return to the
// foreground while an authorisation is open, and answers for its controller's lifetime.
#include "core/utils/process_service.h"
#include "features/profile/scope/lastfm_scope.h"
#include "lastfm_paths.h"
#include "support/borrowed.h"
#include "support/failure_of.h"
#include "support/http/settle.h"
#include "support/mock/mock_stack.h"
#include "support/platform/fake_app_lifecycle.h"
#include "support/platform/recording_url_opener.h"
#include "support/qt_printers.h"

#include <QGuiApplication>
#include <QWidget>

namespace qb {
namespace {

class LastfmScopeFlows : public MockStack {
protected:
    LastfmScope* makeScope()
    {
        return new LastfmScope(&host, sharedApi(), [this](QUrl url) { return urls.open(url); });
    }

    RecordingUrlOpener urls;
    FakeAppLifecycle lifecycle;
    ServiceOverride<AppLifecycle> lifecycleOverride{lifecycle};
    QWidget host;
};

TEST_F(LastfmScopeFlows, AReturnWhileAwaitingChecksOnceAndNothingOtherwise)
{
    auto* scope = makeScope();
    const auto controller = scope->controller().shared_from_this();
    lifecycle.resume();
    // Queued behind the scope's own load, and behind any check the return above would have queued.
    awaitTask(LastfmScope::scopeControllerOf(&host).connect());
    EXPECT_EQ(sentTo("GET", LastfmPaths::connection), 1);
    EXPECT_EQ(sentTo("POST", LastfmPaths::complete), 0);

    lifecycle.resume();
    settle(time);
    EXPECT_EQ(sentTo("POST", LastfmPaths::complete), 1);
    EXPECT_TRUE(LastfmScope::stateOf(&host).awaiting) << "the mock's first answer is pending";

    // A check held while the scope goes ends in a controller nobody listens to.
    delays.hold = true;
    lifecycle.resume();
    time.flush();
    delete scope;
    EXPECT_TRUE(controller->isDisposed());
    delays.endAll();
    settle(time);
    EXPECT_EQ(sentTo("POST", LastfmPaths::complete), 2);

    lifecycle.resume();
    settle(time);
    EXPECT_EQ(sentTo("POST", LastfmPaths::complete), 2);
}

TEST_F(LastfmScopeFlows, TheDefaultOpenerGoesThroughTheCheckedSystemOpener)
{
    urls.answer = false;
    ServiceOverride<UrlOpener> system(urls);
    new LastfmScope(&host, sharedApi());
    EXPECT_EQ(failureOf(LastfmScope::scopeControllerOf(&host).connect()), "BrowserUnavailableException");
    ASSERT_EQ(urls.opened().size(), 1);
    EXPECT_EQ(urls.opened().first().scheme(), "https");
    EXPECT_FALSE(LastfmScope::stateOf(&host).awaiting);
}

// The desktop lifecycle: the application becoming active again is a return.
TEST(DesktopAppLifecycle, ResumesWhenTheApplicationBecomesActive)
{
    int resumed = 0;
    QObject receiver;
    QObject::connect(&AppLifecycle::fallback(), &AppLifecycle::resumed, &receiver, [&] { ++resumed; });
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(resumed, 0);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(resumed, 1);
}

} // namespace
} // namespace qb
