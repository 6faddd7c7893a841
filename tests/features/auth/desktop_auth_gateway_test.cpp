/*
 * Exercises the desktop sign-in gateway end to end: e-mail and provider sign-in, session storage,
 * token refresh, provider linking and Apple revocation. The fixture wires one gateway to fakes
 * whose state the tests read back: the service counts calls per path, the secure store exposes its
 * entries and the browser records the pages opened. A provider test scripts the browser's callback
 * first, then awaits the gateway call, then checks where the browser was sent. Expected tokens
 * such as "id-3-secret" carry a number from one running counter in the fake service, so an extra
 * or missing token request shifts the later ones. After each test, teardown searches the captured
 * log for secrets.
 */
#include "features/auth/data/desktop_auth_gateway.h"
#include "features/auth/data/identity_toolkit.h"
#include "features/auth/data/secure_session_store.h"
#include "features/auth/fakes/fake_browser.h"
#include "features/auth/fakes/fake_identity_service.h"
#include "features/auth/models/auth_failure.h"
#include "http_middleware/platform_http_client.h"
#include "support/await_task.h"
#include "support/failure_of.h"
#include "support/http/closed_port.h"
#include "support/http/settle.h"
#include "support/log_capture.h"
#include "support/platform/memory_secure_store.h"
#include "test_site.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Answer = FakeBrowser::Answer;

// Tests read and seed the store directly under this key, so it has to match the key the session
// store itself uses.
const QString sessionKey = QStringLiteral("auth.session");
const QString password = QStringLiteral("correct horse battery");

// The gateway over a fake identity service, a memory secure store and a fake browser, as start-up builds it.
class Gateway : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Ends a sign-in that a test may have left open, then lets remaining work settle, so that
        // late log lines are captured before the search below.
        browserSignIn->abandon();
        settle(time);
        // The API key and the Apple code are added by hand because they come from the tests. The
        // `state` value of each opened page is added as well, since it ties a callback to its
        // sign-in.
        QStringList secrets = service.secrets() << testApiKey << "apple-code-secret";
        for (const QUrl& page : browser.pages)
            secrets << QUrlQuery(page).queryItemValue("state");
        for (const QString& line : log.lines()) {
            // The callback address must stay out of the log altogether, because its query carries
            // credentials.
            EXPECT_FALSE(line.contains("callback")) << line.toStdString();
            for (const QString& secret : secrets)
                EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        }
    }

    // Takes the endpoints as a parameter so that a test can point a gateway at an unreachable
    // service. Each call builds a new toolkit and session store, while the secure store, clock and
    // browser sign-in are shared with the other gateways of the test.
    std::unique_ptr<DesktopAuthGateway> makeGateway(IdentityEndpoints endpoints)
    {
        auto toolkit = std::make_shared<IdentityToolkit>(testApiKey, std::make_shared<PlatformHttpClient>(), endpoints,
                                                         time, time);
        return std::make_unique<DesktopAuthGateway>(toolkit, std::make_shared<SecureSessionStore>(secure),
                                                    browserSignIn, time);
    }
    // A new process over the same secure store.
    std::unique_ptr<DesktopAuthGateway> restarted()
    {
        // A new gateway has no session until `restore` has finished, so it is awaited before the
        // gateway is handed out.
        auto next = makeGateway(service.endpoints());
        awaitTask(next->restore());
        return next;
    }

    // The browser calls back with `query` as soon as a page opens.
    void browserAnswers(QByteArray query)
    {
        // The callback's answer depends on how the sign-in ends, so its task is kept in `visit`
        // and not awaited here. The handler stays installed for later pages until it is replaced,
        // which lets one call serve several sign-ins.
        browser.onOpen = [this, query](const QUrl&) { visit.emplace(browser.callBack(query)); };
    }
    // Call this after awaiting the gateway call, since the redirect reflects its outcome. The
    // visit is taken out as it is read, so a second call without a new page throws instead of
    // returning an old answer.
    Answer browserGot()
    {
        if (!visit)
            throw std::logic_error("the browser was not sent anywhere");
        return awaitTask(std::move(*std::exchange(visit, std::nullopt)));
    }

    // The last field lists the providers already linked to the account, here just the password.
    void addAnn() { service.addAccount({"uid-ann", "ann@example.com", password, {"password"}}); }
    JsonValue stored() const { return JsonValue::parse(secure.entries.value(sessionKey).toStdString()); }

    // Declaration order matters from here on: members are built top to bottom and destroyed in
    // reverse. The log comes first so that it outlives the objects that write to it, and the
    // gateway comes last because `makeGateway` uses the members above it.
    LogCapture log;
    FakeTime time;
    FakeIdentityService service;
    MemorySecureStore secure;
    FakeBrowser browser;
    TestSite site;
    std::optional<QCoro::Task<Answer>> visit;
    std::shared_ptr<BrowserSignIn> browserSignIn = std::make_shared<BrowserSignIn>(browser.launcher(), site.pages());
    std::unique_ptr<DesktopAuthGateway> gateway = makeGateway(service.endpoints());
};

TEST_F(Gateway, RegisteringAndPasswordSignInKeepTheSessionAndCacheTheToken)
{
    EXPECT_EQ(awaitTask(gateway->registerWithEmail("ann@example.com", password)), AuthAttempt::signedIn);
    EXPECT_TRUE(gateway->hasSession());
    EXPECT_EQ(gateway->identity(), (AuthIdentity{.email = "ann@example.com", .method = SignInMethod::email}));
    // Compares the exact text, so key order counts too. Registering drew two numbers from the
    // counter, 1 for the ID token and 2 for the refresh token. The ID token is not part of what is
    // stored.
    EXPECT_EQ(
        secure.entries.value(sessionKey),
        R"({"refreshToken":"refresh-2-secret","uid":"uid-1","email":"ann@example.com","providerIds":["password"]})");
    EXPECT_EQ(awaitTask(gateway->idToken()), "id-1-secret");
    // The token came with the registration answer, so reading it needs no call to the refresh
    // endpoint.
    EXPECT_EQ(service.count("/v1/token"), 0);
    EXPECT_TRUE(log.contains("[DesktopAuthGateway] Signed in as uid-1"));
    // The address differs from the registered one only in case, and still counts as taken.
    EXPECT_EQ(failureOf(gateway->registerWithEmail("ANN@example.com", "another-pw-8")),
              "AuthFailure(email-already-in-use)");
    awaitTask(gateway->sendPasswordReset("ann@example.com"));
    EXPECT_EQ(service.count("/v1/accounts:sendOobCode"), 1);

    awaitTask(gateway->signOut());
    EXPECT_FALSE(gateway->hasSession());
    EXPECT_EQ(gateway->identity(), std::nullopt);
    EXPECT_EQ(awaitTask(gateway->idToken()), std::nullopt);
    EXPECT_FALSE(secure.entries.contains(sessionKey));
    EXPECT_TRUE(log.contains("[DesktopAuthGateway] Signed out"));

    EXPECT_EQ(failureOf(gateway->signInWithEmail("ann@example.com", "not-it-7")), "AuthFailure(wrong-password)");
    EXPECT_FALSE(gateway->hasSession());
    // Signing out removed the local session but not the account: mixed case finds the same user,
    // uid-1.
    EXPECT_EQ(awaitTask(gateway->signInWithEmail("Ann@Example.com", password)), AuthAttempt::signedIn);
    EXPECT_EQ(stored()["uid"], "uid-1");
}

TEST_F(Gateway, AFailedLookupKeepsWhatTheSignInSaid)
{
    addAnn();
    service.lookupFailure = "INVALID_ID_TOKEN";
    EXPECT_EQ(awaitTask(gateway->signInWithEmail("ann@example.com", password)), AuthAttempt::signedIn);
    EXPECT_EQ(gateway->identity(), (AuthIdentity{.email = "ann@example.com", .method = SignInMethod::email}));
    // The providers come from the lookup, so the list stays empty when it fails. An empty list
    // still yields the e-mail method, and the sign-in itself succeeds.
    EXPECT_EQ(stored()["providerIds"], JsonValue::array());
    EXPECT_TRUE(
        log.contains("[DesktopAuthGateway] Account lookup failed (invalid-user-token), keeping what the sign-in said"));
}

TEST_F(Gateway, ProviderSignInRunsThroughTheBrowser)
{
    // The fake service takes the e-mail address from the text after "idp:", and a token without
    // that form is rejected, as "forged" is below.
    browserAnswers("provider=google.com&id_token=idp:bo@example.com&nonce=n-1");
    EXPECT_EQ(awaitTask(gateway->signInWithGoogle()), AuthAttempt::signedIn);
    EXPECT_EQ(browserGot(), redirect(donePage));
    EXPECT_EQ(gateway->identity(), (AuthIdentity{.email = "bo@example.com", .method = SignInMethod::google}));
    EXPECT_TRUE(browser.pages.last().query().startsWith("provider=google&intent=signIn&"));

    browserAnswers("provider=apple.com&id_token=idp:cy@example.com");
    EXPECT_EQ(awaitTask(gateway->signInWithApple()), AuthAttempt::signedIn);
    EXPECT_EQ(browserGot(), redirect(donePage));
    EXPECT_EQ(gateway->identity(), (AuthIdentity{.email = "cy@example.com", .method = SignInMethod::apple}));

    // A cancel is an answer and changes nothing; a rejected credential sends the browser to "failed".
    browserAnswers("cancel=1");
    EXPECT_EQ(awaitTask(gateway->signInWithGoogle()), AuthAttempt::cancelled);
    EXPECT_EQ(browserGot(), redirect(donePage + "?error=cancelled"));
    browserAnswers("provider=google.com&id_token=forged");
    EXPECT_EQ(failureOf(gateway->signInWithGoogle()), "AuthFailure(invalid-credential)");
    EXPECT_EQ(browserGot(), redirect(donePage + "?error=failed"));
    // Neither the cancel nor the rejection touched the session, so the Apple identity from before
    // both is still in place.
    EXPECT_EQ(gateway->identity(), (AuthIdentity{.email = "cy@example.com", .method = SignInMethod::apple}));

    // Abandoned while the browser is open.
    browser.onOpen = {};
    // The task starts running when it is called, so the sign-in is already waiting for the browser
    // when it is abandoned. It then ends as cancelled, not as a failure.
    auto waiting = gateway->signInWithGoogle();
    gateway->abandonSignIn();
    EXPECT_EQ(awaitTask(std::move(waiting)), AuthAttempt::cancelled);
}

TEST_F(Gateway, ARestartRestoresTheSessionAndRefreshesFirst)
{
    addAnn();
    awaitTask(gateway->signInWithEmail("ann@example.com", password));
    auto next = makeGateway(service.endpoints());
    EXPECT_FALSE(next->hasSession());
    awaitTask(next->restore());
    EXPECT_TRUE(log.contains("[DesktopAuthGateway] Session restored for uid-ann"));
    EXPECT_EQ(next->identity(), gateway->identity());
    // Sign-in used numbers 1 and 2. The ID token is not stored, so the first read after a restart
    // has to refresh and gets number 3.
    EXPECT_EQ(awaitTask(next->idToken()), "id-3-secret");
    EXPECT_EQ(service.count("/v1/token"), 1);
}

TEST_F(Gateway, TheIdentityFollowsTheLinkedProviders)
{
    // One method is derived from the list of providers: Apple wins over Google, and Google over
    // the password. With none linked the result is e-mail.
    const QList<std::pair<QString, SignInMethod>> cases{
        {R"([])", SignInMethod::email},
        {R"(["password"])", SignInMethod::email},
        {R"(["password","google.com"])", SignInMethod::google},
        {R"(["google.com","apple.com"])", SignInMethod::apple},
    };
    for (const auto& [providers, method] : cases) {
        secure.entries.insert(sessionKey,
                              R"({"refreshToken":"r","uid":"u","email":null,"providerIds":)" + providers + "}");
        EXPECT_EQ(restarted()->identity(), (AuthIdentity{.email = std::nullopt, .method = method}))
            << providers.toStdString();
    }
}

TEST_F(Gateway, ConcurrentTokenCallsShareOneRefresh)
{
    addAnn();
    awaitTask(gateway->signInWithEmail("ann@example.com", password));
    // The restarted gateway holds no cached token, so the next read has to refresh.
    gateway = restarted();

    // All three calls start before any is awaited. The first begins the refresh and the other two
    // join it, the forced one included, so all get number 3 from a single request.
    auto first = gateway->idToken();
    auto forced = gateway->idToken(true);
    auto second = gateway->idToken();
    EXPECT_EQ(awaitTask(std::move(first)), "id-3-secret");
    EXPECT_EQ(awaitTask(std::move(forced)), "id-3-secret");
    EXPECT_EQ(awaitTask(std::move(second)), "id-3-secret");
    EXPECT_EQ(service.count("/v1/token"), 1);

    // Cached now, for every read, unless forced.
    EXPECT_EQ(awaitTask(gateway->idToken()), "id-3-secret");
    EXPECT_EQ(awaitTask(gateway->idToken()), "id-3-secret");
    EXPECT_EQ(awaitTask(gateway->idToken(true)), "id-4-secret");
    EXPECT_EQ(service.count("/v1/token"), 2);
}

TEST_F(Gateway, ATokenIsCachedUntilTwoMinutesBeforeItExpires)
{
    addAnn();
    // With 130 seconds of life the token may be served for 10. After 9 seconds 121 remain and the
    // cached id-1 is returned; after one more, exactly 120 remain and a refresh brings id-3.
    service.expiresIn = "130";
    awaitTask(gateway->signInWithEmail("ann@example.com", password));
    time.advance(9s);
    EXPECT_EQ(awaitTask(gateway->idToken()), "id-1-secret");
    time.advance(1s);
    EXPECT_EQ(awaitTask(gateway->idToken()), "id-3-secret");

    // 120 seconds or less is never served from the cache.
    service.expiresIn = "120";
    // The forced refresh returns id-4 with 120 seconds left, already at the limit, so the next
    // plain read refreshes again. Together with the first refresh that makes three requests.
    EXPECT_EQ(awaitTask(gateway->idToken(true)), "id-4-secret");
    EXPECT_EQ(awaitTask(gateway->idToken()), "id-5-secret");
    EXPECT_EQ(service.count("/v1/token"), 3);
}

TEST_F(Gateway, ARotatedRefreshTokenIsWrittenAndARepeatedOneIsNot)
{
    addAnn();
    awaitTask(gateway->signInWithEmail("ann@example.com", password));
    // Plants a marker in the stored copy while the gateway keeps the real uid in memory. If the
    // marker survives a refresh, the session was not written again.
    secure.entries.insert(sessionKey, secure.entries.value(sessionKey).replace("uid-ann", "untouched"));
    awaitTask(gateway->idToken(true));
    EXPECT_EQ(stored()["uid"], "untouched");

    service.rotate = true;
    awaitTask(gateway->idToken(true));
    // The refreshes so far gave id-3, then id-4 together with refresh-5. A changed refresh token
    // writes the whole session from memory, which also replaces the marker with the real uid.
    EXPECT_EQ(stored()["refreshToken"], "refresh-5-secret");
    EXPECT_EQ(stored()["uid"], "uid-ann");
    // The retired token is no good any more; the written one is.
    EXPECT_EQ(awaitTask(restarted()->idToken()), "id-6-secret");
}

TEST_F(Gateway, OnlyTheServerEndingTheSessionForgetsIt)
{
    struct Case {
        std::optional<QByteArray> serviceCode; // none: the token service cannot be reached
        // Compared as a prefix, because the network failure carries further detail after its code;
        // that entry has no closing bracket for this reason.
        QString failure;
        bool forgets;
    };
    const QList<Case> cases{
        {"USER_DISABLED", "AuthFailure(user-disabled)", true},
        {"TOKEN_EXPIRED", "AuthFailure(user-token-expired)", true},
        {"INVALID_REFRESH_TOKEN", "AuthFailure(invalid-refresh-token)", true},
        {"TOO_MANY_ATTEMPTS_TRY_LATER", "AuthFailure(too-many-requests)", false},
        {std::nullopt, "AuthFailure(network-request-failed", false},
    };
    addAnn();
    awaitTask(gateway->signInWithEmail("ann@example.com", password));
    const QString session = secure.entries.value(sessionKey);
    for (const Case& c : cases) {
        // An earlier case may have deleted the entry, so each case starts from the same saved
        // session.
        secure.entries.insert(sessionKey, session);
        service.refreshFailure = c.serviceCode;
        const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        auto restored = makeGateway(c.serviceCode ? service.endpoints() : IdentityEndpoints{nowhere, nowhere});
        // Restoring works even with unreachable endpoints, since it reads the saved session and
        // leaves the refresh to the first token read. The log is cleared afterwards so that the
        // warning count covers that read alone.
        awaitTask(restored->restore());
        log.clear();

        EXPECT_TRUE(failureOf(restored->idToken()).startsWith(c.failure)) << c.failure.toStdString();
        // Rate limiting and network trouble may pass, so the session has to survive them in memory
        // and in the store. It is dropped from both when the server says the user or the refresh
        // token is no longer valid.
        EXPECT_EQ(restored->hasSession(), !c.forgets) << c.failure.toStdString();
        EXPECT_EQ(secure.entries.contains(sessionKey), !c.forgets) << c.failure.toStdString();
        EXPECT_EQ(log.lines(LogLevel::warning).filter("Session ended by the server").size(), c.forgets ? 1 : 0);
    }
}

TEST_F(Gateway, SigningOutDuringARefreshEndsItLocally)
{
    addAnn();
    awaitTask(gateway->signInWithEmail("ann@example.com", password));
    // The refresh is left in flight while the sign-out completes. Its late result must not bring
    // the session back, so the waiting caller gets a failure and the store stays empty.
    auto refreshing = gateway->idToken(true);
    awaitTask(gateway->signOut());
    EXPECT_EQ(failureOf(std::move(refreshing)), "AuthFailure(user-token-expired: session ended locally)");
    EXPECT_FALSE(gateway->hasSession());
    EXPECT_EQ(awaitTask(gateway->idToken()), std::nullopt);
    EXPECT_FALSE(secure.entries.contains(sessionKey));
}

TEST_F(Gateway, ACollisionLinksTheProviderAtTheNextSignInOfThatEmail)
{
    addAnn();
    // Ann's account has just a password, so a Google credential for the same address collides with
    // it. The sign-in fails, but the gateway holds on to the credential for the next sign-in with
    // that address.
    browserAnswers("provider=google.com&id_token=idp:ann@example.com");
    EXPECT_EQ(failureOf(gateway->signInWithGoogle()), "AuthFailure(account-exists-with-different-credential)");
    EXPECT_EQ(browserGot(), redirect(donePage + "?error=failed"));
    EXPECT_FALSE(gateway->hasSession());

    EXPECT_EQ(awaitTask(gateway->signInWithEmail("ANN@example.COM", password)), AuthAttempt::signedIn);
    // One call was the collision and the second is the link. The link carries id-1, the token from
    // the password sign-in just made, which tells the service which account to extend. The failed
    // call used no number.
    EXPECT_EQ(service.count("/v1/accounts:signInWithIdp"), 2);
    EXPECT_TRUE(service.last("/v1/accounts:signInWithIdp").body.contains(R"("idToken":"id-1-secret")"));
    EXPECT_EQ(stored()["providerIds"], JsonValue::parse(R"(["password","google.com"])"));
    EXPECT_EQ(gateway->identity(), (AuthIdentity{.email = "ann@example.com", .method = SignInMethod::google}));
    EXPECT_TRUE(log.contains("[DesktopAuthGateway] Linked google.com to the account"));

    // From now on Google signs Ann in directly.
    awaitTask(gateway->signOut());
    // The browser handler set at the start of the test is still installed, so the same Google
    // answer arrives again, this time without a collision.
    EXPECT_EQ(awaitTask(gateway->signInWithGoogle()), AuthAttempt::signedIn);
    EXPECT_EQ(browserGot(), redirect(donePage));
    EXPECT_EQ(stored()["uid"], "uid-ann");
}

TEST_F(Gateway, AWaitingCollisionIsUsedUpOrClearedWithoutLinking)
{
    addAnn();
    service.addAccount({"uid-ben", "ben@example.com", password, {"password"}});
    // Each entry happens between the collision and Ann's next password sign-in, and each must
    // leave no credential waiting.
    const QList<std::pair<const char*, std::function<void()>>> interruptions{
        {"another e-mail signs in", [this] { awaitTask(gateway->signInWithEmail("ben@example.com", password)); }},
        {"sign-in abandoned", [this] { gateway->abandonSignIn(); }},
        {"signed out", [this] { awaitTask(gateway->signOut()); }},
    };
    browserAnswers("provider=google.com&id_token=idp:ann@example.com");
    for (const auto& [name, interrupt] : interruptions) {
        const int idpCalls = service.count("/v1/accounts:signInWithIdp");
        EXPECT_EQ(failureOf(gateway->signInWithGoogle()), "AuthFailure(account-exists-with-different-credential)");
        browserGot();
        interrupt();
        EXPECT_EQ(awaitTask(gateway->signInWithEmail("ann@example.com", password)), AuthAttempt::signedIn);
        // The one added call is the colliding Google attempt itself. A second one would mean that
        // the credential was still linked, which the provider list on the next line rules out as
        // well.
        EXPECT_EQ(service.count("/v1/accounts:signInWithIdp"), idpCalls + 1) << name;
        EXPECT_EQ(service.account("ann@example.com")->providers, QStringList{"password"}) << name;
        // Leaves no session behind, so the next round starts signed out.
        awaitTask(gateway->signOut());
    }
}

TEST_F(Gateway, RevokingAppleAccessConfirmsInTheBrowserFirst)
{
    // Nothing to revoke for an e-mail identity, and no browser opens.
    addAnn();
    awaitTask(gateway->signInWithEmail("ann@example.com", password));
    awaitTask(gateway->revokeProviderAccess());
    EXPECT_TRUE(browser.pages.isEmpty());

    browserAnswers("provider=apple.com&id_token=idp:cy@example.com");
    awaitTask(gateway->signInWithApple());
    browserGot();

    // Unlike in a sign-in, a cancel counts as a failure here. The second callback proves who the
    // user is but brings no `access_token`, which is where the authorization code is expected, so
    // there is nothing to revoke with.
    const QList<std::tuple<QByteArray, QString, Answer>> cases{
        {"cancel=1", "AuthFailure(user-cancelled)", redirect(donePage + "?error=cancelled")},
        {"provider=apple.com&id_token=idp:cy@example.com", "AuthFailure(missing-authorization-code)",
         redirect(donePage + "?error=failed")},
        {"provider=apple.com&access_token=apple-code-secret", "no failure", redirect(donePage)},
    };
    for (const auto& [query, failure, answer] : cases) {
        browserAnswers(query);
        EXPECT_EQ(failureOf(gateway->revokeProviderAccess()), failure);
        EXPECT_EQ(browserGot(), answer) << failure.toStdString();
        EXPECT_TRUE(browser.pages.last().query().startsWith("provider=apple&intent=reauth&"));
    }
    // Three confirmations led to one request, so the cancelled and the incomplete one stopped
    // before reaching the service.
    ASSERT_EQ(service.count("/v2/accounts:revokeToken"), 1);
    const JsonValue revoked = JsonValue::parse(service.last("/v2/accounts:revokeToken").body.toStdString());
    EXPECT_EQ(revoked["token"], "apple-code-secret");
    // Revoking leaves the user signed in, and the request was made with the same ID token that the
    // gateway still hands out.
    const std::optional<QString> idToken = awaitTask(gateway->idToken());
    EXPECT_TRUE(gateway->hasSession());
    EXPECT_EQ(revoked["idToken"], idToken.value_or("none").toStdString());
}

} // namespace
} // namespace qb
