/*
 * Checks the text forms and numbering of the sign-in value types, and how AuthGateway passes on a
 * token request. For the latter, RecordingGateway stands in as an implementation: the public
 * idToken of the base class reaches its protected fetchIdToken, which notes the flag it was given.
 * The other tests work on plain values and need no fixture.
 */
#include "features/auth/models/auth_failure.h"
#include "features/auth/models/auth_gateway.h"
#include "features/auth/models/browser_intent.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(AuthFailureText, NamesTheCodeAndTheMessageWhenThereIsOne)
{
    const AuthFailure bare(AuthFailureCode::userNotFound);
    EXPECT_EQ(bare.toString(), QStringLiteral("AuthFailure(user-not-found)"));
    // A failure without a message gives nullopt, and its text then has neither the colon nor a
    // trailing space.
    EXPECT_EQ(bare.message(), std::nullopt);
    const AuthFailure detailed(AuthFailureCode::userTokenExpired, QStringLiteral("session ended locally"));
    EXPECT_EQ(detailed.toString(), QStringLiteral("AuthFailure(user-token-expired: session ended locally)"));
    EXPECT_STREQ(detailed.what(), "AuthFailure(user-token-expired: session ended locally)");
    // Codes the service adds are carried as they come.
    EXPECT_EQ(AuthFailure(QStringLiteral("weak-password")).code(), QStringLiteral("weak-password"));
}

TEST(AuthNames, TravelAsTheValueNamesInIndexOrder)
{
    // Pins the numbers as well as the names: a value inserted before apple would move it from 2
    // and fail here.
    EXPECT_EQ(int(SignInMethod::email), 0);
    EXPECT_EQ(int(SignInMethod::google), 1);
    EXPECT_EQ(int(SignInMethod::apple), 2);
    EXPECT_EQ(toName(SignInMethod::google), QStringLiteral("google"));
    EXPECT_EQ(toName(SignInMethod::apple), QStringLiteral("apple"));
    EXPECT_EQ(toName(BrowserIntent::signIn), QStringLiteral("signIn"));
    EXPECT_EQ(toName(BrowserIntent::reauth), QStringLiteral("reauth"));
    // An absent e-mail differs from a null QString. Comparing optionals looks first at whether
    // both hold a value, so nullopt and QString() are unequal although neither has any text.
    EXPECT_NE((AuthIdentity{std::nullopt, SignInMethod::apple}), (AuthIdentity{QString(), SignInMethod::apple}));
}

// Records what idToken hands to implementations.
class RecordingGateway : public AuthGateway {
public:
    // Holds one entry for each fetchIdToken call, in call order.
    QList<bool> forced;

    bool hasSession() const override { return true; }
    std::optional<AuthIdentity> identity() const override { return std::nullopt; }
    bool usesBrowser() const override { return false; }
    QCoro::Task<AuthAttempt> signInWithGoogle() override { co_return AuthAttempt::cancelled; }
    QCoro::Task<AuthAttempt> signInWithApple() override { co_return AuthAttempt::cancelled; }
    QCoro::Task<AuthAttempt> signInWithEmail(QString, QString) override { co_return AuthAttempt::signedIn; }
    QCoro::Task<AuthAttempt> registerWithEmail(QString, QString) override { co_return AuthAttempt::signedIn; }
    QCoro::Task<> sendPasswordReset(QString) override { co_return; }
    void abandonSignIn() override {}
    QCoro::Task<> signOut() override { co_return; }
    QCoro::Task<> revokeProviderAccess() override { co_return; }

protected:
    QCoro::Task<std::optional<QString>> fetchIdToken(bool forceRefresh) override
    {
        forced.append(forceRefresh);
        co_return QStringLiteral("token");
    }
};

TEST(AuthGatewayContract, IdTokenDoesNotForceARefreshUnlessAsked)
{
    RecordingGateway gateway;
    // The first call goes through the base type and leaves the flag out, which must arrive as
    // false; the second passes true and must arrive unchanged.
    AuthGateway& contract = gateway;
    EXPECT_EQ(awaitTask(contract.idToken()), QStringLiteral("token"));
    EXPECT_EQ(awaitTask(gateway.idToken(true)), QStringLiteral("token"));
    EXPECT_EQ(gateway.forced, (QList<bool>{false, true}));
}

} // namespace
} // namespace qb
