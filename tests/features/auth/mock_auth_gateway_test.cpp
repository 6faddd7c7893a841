/*
 * Exercises a gateway that grants sign-ins by itself, using in-memory preferences, virtual time
 * and a captured log. The fixture's helpers run an attempt through its delay, fetch the token and
 * read the stored flag. A gateway built on the fixture's preferences picks up what an earlier one
 * left there, so a second gateway in the same test stands for an app restart. What survives is the
 * flag "mock.session"; the sign-in method lives in the gateway object.
 */
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

class MockAuthGatewayTest : public ::testing::Test {
protected:
    // Sign-ins take 400 ms of virtual time.
    AuthAttempt signIn(QCoro::Task<AuthAttempt> attempt)
    {
        // Stopping one millisecond short pins the delay from both sides: a shorter one fails here,
        // a longer one fails after the last step.
        time.advance(399ms);
        EXPECT_FALSE(attempt.isReady());
        time.advance(1ms);
        EXPECT_TRUE(attempt.isReady());
        return awaitTask(std::move(attempt));
    }
    std::optional<QString> token(MockAuthGateway& gateway, bool forceRefresh)
    {
        return awaitTask(gateway.idToken(forceRefresh));
    }
    // Gives nullopt when the key is absent, which is how sign-out leaves it, as opposed to a
    // stored false.
    std::optional<bool> session() const { return preferences->getBool("mock.session"); }

    FakeTime time;
    LogCapture log;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
};

TEST_F(MockAuthGatewayTest, ASignInHoldsAcrossRefreshesAndRestartsUntilSignOut)
{
    MockAuthGateway gateway(preferences);
    EXPECT_FALSE(gateway.hasSession());
    EXPECT_EQ(gateway.identity(), std::nullopt);
    EXPECT_EQ(token(gateway, false), std::nullopt);
    EXPECT_FALSE(gateway.usesBrowser());

    EXPECT_EQ(signIn(gateway.signInWithGoogle()), AuthAttempt::signedIn);
    time.flush();
    EXPECT_TRUE(gateway.hasSession());
    EXPECT_EQ(gateway.identity(), (AuthIdentity{.email = std::nullopt, .method = SignInMethod::google}));
    EXPECT_EQ(session(), true);

    const std::optional<QString> issued = token(gateway, false);
    ASSERT_TRUE(issued);
    // The 112 characters include the two dots that separate the three base64url parts, the shape
    // of a JWT.
    EXPECT_EQ(issued->size(), 112);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+$"))
                    .match(*issued)
                    .hasMatch());
    // A forced refresh gives the same text, and so does the restarted gateway below although its
    // method is email. The token therefore depends neither on the method nor on the gateway
    // object.
    EXPECT_EQ(token(gateway, true), issued);
    EXPECT_EQ(session(), true);

    // The method is not kept over a restart.
    MockAuthGateway restarted(preferences);
    EXPECT_EQ(restarted.identity(), (AuthIdentity{.email = std::nullopt, .method = SignInMethod::email}));
    EXPECT_EQ(token(restarted, true), issued);

    awaitTask(restarted.signOut());
    time.flush();
    EXPECT_FALSE(restarted.hasSession());
    EXPECT_EQ(token(restarted, true), std::nullopt);
    EXPECT_EQ(session(), std::nullopt);
    EXPECT_EQ(log.lines(LogLevel::info),
              (QStringList{"[MockAuthGateway] Signed in via google", "[MockAuthGateway] Signed out"}));
}

TEST_F(MockAuthGatewayTest, EveryWayInSignsInAndOnlyProvidersKeepTheirMethod)
{
    MockAuthGateway gateway(preferences);
    // The log word is a column of its own because registering reports the method email but logs
    // "register". The password "wrong" and the empty one are both accepted, so credentials play no
    // part in the outcome.
    const struct {
        std::function<QCoro::Task<AuthAttempt>()> attempt;
        SignInMethod method;
        const char* line;
    } cases[] = {
        {[&] { return gateway.signInWithApple(); }, SignInMethod::apple, "[MockAuthGateway] Signed in via apple"},
        {[&] { return gateway.signInWithEmail("a@b.c", "wrong"); }, SignInMethod::email,
         "[MockAuthGateway] Signed in via email"},
        {[&] { return gateway.signInWithGoogle(); }, SignInMethod::google, "[MockAuthGateway] Signed in via google"},
        {[&] { return gateway.registerWithEmail("a@b.c", ""); }, SignInMethod::email,
         "[MockAuthGateway] Signed in via register"},
    };
    for (const auto& c : cases) {
        // One gateway serves all rows without a sign-out between them, so a row also shows that a
        // new sign-in replaces the previous method. Clearing the log leaves just this row's line
        // to compare.
        log.clear();
        EXPECT_EQ(signIn(c.attempt()), AuthAttempt::signedIn) << c.line;
        EXPECT_EQ(gateway.identity()->method, c.method) << c.line;
        EXPECT_EQ(log.lines(LogLevel::info), QStringList{c.line});
    }
}

TEST_F(MockAuthGatewayTest, APasswordResetAndARevokeOnlyLog)
{
    // The flag is seeded before the gateway is built, so there is a session without a sign-in and
    // its log line. Comparing the whole map afterwards would also catch an added key.
    preferences = std::make_shared<MemoryPreferences>(QVariantMap{{"mock.session", true}});
    MockAuthGateway gateway(preferences);
    awaitTask(gateway.sendPasswordReset("someone@example.com"));
    awaitTask(gateway.revokeProviderAccess());
    gateway.abandonSignIn();
    EXPECT_TRUE(gateway.hasSession());
    EXPECT_EQ(preferences->values(), (QVariantMap{{"mock.session", true}}));
    EXPECT_EQ(log.lines(LogLevel::info),
              (QStringList{"[MockAuthGateway] Password reset requested for someone@example.com (no mail is sent in "
                           "the mock world)",
                           "[MockAuthGateway] Nothing to revoke in the mock world"}));
}

} // namespace
} // namespace qb
