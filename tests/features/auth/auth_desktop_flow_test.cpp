// A password sign-in through the desktop gateway, verified by the mock back end: nothing secret is logged.
#include "auth_stack.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "features/auth/data/browser_sign_in.h"
#include "features/auth/data/desktop_auth_gateway.h"
#include "features/auth/data/identity_toolkit.h"
#include "features/auth/data/secure_session_store.h"
#include "features/auth/fakes/fake_browser.h"
#include "features/auth/fakes/fake_identity_service.h"
#include "http_middleware/platform_http_client.h"
#include "support/platform/memory_secure_store.h"
#include "test_site.h"

namespace qb {
namespace {

class DesktopSignIn : public AuthStack {
protected:
    void TearDown() override
    {
        browserSignIn->abandon();
        AuthStack::TearDown();
    }

    FakeIdentityService service;
    MemorySecureStore secure;
    FakeBrowser browser;
    TestSite site;
    std::shared_ptr<BrowserSignIn> browserSignIn = std::make_shared<BrowserSignIn>(browser.launcher(), site.pages());
    std::shared_ptr<DesktopAuthGateway> gateway = std::make_shared<DesktopAuthGateway>(
        std::make_shared<IdentityToolkit>(testApiKey, std::make_shared<PlatformHttpClient>(), service.endpoints(), time,
                                          time),
        std::make_shared<SecureSessionStore>(secure), browserSignIn, time);
};

TEST_F(DesktopSignIn, APasswordSignInIsVerifiedAndLeavesNoSecretInTheLog)
{
    // Operation starts and state changes are logged too.
    ServiceOverride<ControllerObserver> observed(AppControllerObserver::instance());
    const QString email = QStringLiteral("ann@example.com");
    const QString password = QStringLiteral("correct horse battery");
    service.addAccount({"uid-ann", email, password, {"password"}});

    start(gateway);
    awaitTask(auth->signInWithEmail(email, password));
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(shownProfile()->id, "me");
    EXPECT_FALSE(tokens->accessToken().isEmpty());
    EXPECT_TRUE(log.contains("[AuthStateController] User verified: me"));

    const QStringList secrets = service.secrets() << testApiKey << email << password << tokens->accessToken();
    for (const LogRecord& record : log.records()) {
        QString text = record.message;
        for (const QVariant& value : record.context)
            text += QLatin1Char(' ') + value.toString();
        for (const QString& secret : secrets)
            EXPECT_FALSE(text.contains(secret, Qt::CaseInsensitive)) << text.toStdString();
    }
}

} // namespace
} // namespace qb
