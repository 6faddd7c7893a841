// The sign-in controller end to end over the mock back end, and its edge cases over a scripted gateway.
#include "auth_stack.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "features/auth/fakes/scripted_auth_gateway.h"
#include "features/auth/scope/auth_scope.h"
#include "support/http/settle.h"
#include "support/local/refused_deletes.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace qb {
namespace {

const QString kEmail = QStringLiteral("new@example.com");
const QString kPassword = QStringLiteral("pw-secret-1");
const QString kPushToken = QStringLiteral("push-token-7");
const QString kPushPath = QStringLiteral("/api/notifications/v1/fcm-token");

class AuthFlows : public AuthStack {
protected:
    // The order in which the sign-in and the profile change.
    void record()
    {
        // Call it after start(), because auth is empty until then. The handler reads the state
        // when the signal arrives, so each entry holds the type at that moment, and changes made
        // inside start() are not in the list.
        QObject::connect(auth.get(), &ControllerBase::stateChanged,
                         [this] { events << "auth " + toName(auth->state().stateType); });
        // Both handlers append to the one list, so a test can compare how changes of the two
        // controllers interleave. The text depends on whether a profile is present at that moment,
        // not on what changed.
        QObject::connect(profile.get(), &ControllerBase::stateChanged,
                         [this] { events << (shownProfile() ? "profile set" : "profile cleared"); });
    }
    void registered() { awaitTask(auth->registerWithEmail(kEmail, kPassword)); }
    // Gives the position of the first equal line, or -1 when the line was never logged. A caller
    // that compares two positions has to rule out -1 first, because -1 comes before every real
    // position.
    qsizetype lineIndex(const QString& line) const { return log.lines().indexOf(line); }

    // Shares the fixture's preferences and delays, so a test can look at what the gateway stores
    // and can hold its waits. It exists before a test body runs, so a test that needs a stored
    // session writes the flag first and then builds another gateway.
    std::shared_ptr<MockAuthGateway> gateway = std::make_shared<MockAuthGateway>(preferences, delays);
    QStringList events;
};

// Follows a registration from the empty state to the verified one. Recording begins after start(),
// so the four events belong to the registration alone, and the profile is set before the
// controller goes idle: whoever reacts to idle already finds it.
TEST_F(AuthFlows, RegisteringVerifiesTheSessionAndHandsTheProfileOver)
{
    start(gateway);
    EXPECT_EQ(auth->state(), AuthState{});
    record();
    registered();
    // Signing in and then verifying each set loading: every replacement is told, equal or not.
    EXPECT_EQ(events, QStringList({"auth loading", "auth loading", "profile set", "auth idle"}));
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(shownProfile()->id, "me");
    EXPECT_EQ(tokens->accessToken(), MockAuthGateway::kIdToken);
    EXPECT_TRUE(log.lines(LogLevel::debug).contains("[AuthStateController] Token saved to storage"));
    EXPECT_TRUE(log.lines(LogLevel::info).contains("[AuthStateController] User verified: me"));
    EXPECT_EQ(preferences->getString("traces.owner"), "me");
}

// The session flag is written before the gateway and the controller are built, and nobody calls a
// sign-in method. Loading and the saved token are checked before the event loop runs, which shows
// that start() itself sets the verification going.
TEST_F(AuthFlows, AStoredSessionIsVerifiedFromTheStart)
{
    awaitTask(preferences->setBool("mock.session", true));
    start(std::make_shared<MockAuthGateway>(preferences, delays));
    // No event has been processed yet.
    EXPECT_EQ(auth->state().stateType, StateType::loading);
    EXPECT_TRUE(log.contains("[AuthStateController] Token saved to storage"));
    waitWhileLoading();
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(shownProfile()->id, "me");
}

// Leaves one trace of each kind, a cached answer and a draft, then checks that logout removes both
// along with the token, the session flag and the recorded owner.
TEST_F(AuthFlows, LogoutForgetsTheSessionAndWhatItLeftOnTheDevice)
{
    start(gateway);
    registered();
    const QString cached = "GET " + mockOrigin() + "/api/platforms/v1";
    CachedResponse answer;
    answer.statusCode = 200;
    // The write names the cache's current generation, read at the moment of the call.
    awaitTask(cache->set(cached, answer, cache->generation()));
    // Proves that the entry can be read before logout. Without this, the miss expected afterwards
    // would also pass if the entry had never been stored.
    ASSERT_TRUE(awaitTask(cache->get(cached)));
    awaitTask(drafts->save(QStringLiteral("composer"), JsonValue::object()));
    record();

    awaitTask(auth->logout());
    // Logging out sets no loading state. The profile goes first and idle comes second, so an
    // observer of idle no longer sees the old profile.
    EXPECT_EQ(events, QStringList({"profile cleared", "auth idle"}));
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(tokens->accessToken(), "");
    EXPECT_FALSE(awaitTask(cache->get(cached)));
    EXPECT_FALSE(awaitTask(drafts->load(QStringLiteral("composer"))));
    EXPECT_FALSE(preferences->contains("mock.session"));
    EXPECT_FALSE(preferences->contains("traces.owner"));
    EXPECT_TRUE(log.contains("[AuthStateController] Logged out"));
}

TEST_F(AuthFlows, ARefusedDeletionChangesNothingAndADoneOneLeavesRoomForANewcomer)
{
    start(gateway);
    registered();
    // A copy, because shownProfile() returns a reference into the controller's live state and
    // comparing that with itself would prove nothing.
    const UserProfile me = *shownProfile();
    // The refusal serves one request. The first deleteAccount() meets it and throws, leaving
    // token, session and profile as they were; the second one reaches the mock back end and
    // succeeds.
    script("DELETE", "/api/users/v1", 403, R"({"type":"about:blank","status":403,"code":"FORBIDDEN","detail":"No"})");
    EXPECT_THROW(awaitTask(auth->deleteAccount()), ApiError);
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(shownProfile(), me);
    EXPECT_EQ(tokens->accessToken(), MockAuthGateway::kIdToken);
    EXPECT_TRUE(gateway->hasSession());

    awaitTask(auth->deleteAccount());
    EXPECT_EQ(shownProfile(), std::nullopt);
    EXPECT_EQ(tokens->accessToken(), "");
    EXPECT_FALSE(gateway->hasSession());
    EXPECT_TRUE(log.contains("[AuthStateController] Account deleted"));

    registered();
    // After the deletion the same address registers as somebody new: the profile carries the
    // newcomer seed's username, which shows that the deleted account's data does not come back.
    EXPECT_EQ(shownProfile()->username, MockSeeds::of(MockScenario::newcomer, time).me.username);
}

// Runs logout and deletion through three situations each: a stored push token, one whose removal
// the server refuses with 400, and none stored. A refusal must not stop the session from ending.
// The rows share one controller and one mock world, so each signs in again and measures only what
// it adds.
TEST_F(AuthFlows, EndingTheSessionEndsItsPushRegistrationFirst)
{
    struct Case {
        const char* name;
        bool deletes; // the account, rather than logging out
        bool stored;
        bool refused;
    };
    start(gateway);
    for (const Case& row :
         {Case{"logout", false, true, false}, Case{"logout, refused", false, true, true},
          Case{"logout, nothing stored", false, false, false}, Case{"deletion", true, true, false},
          Case{"deletion, refused", true, true, true}, Case{"deletion, nothing stored", true, false, false}}) {
        SCOPED_TRACE(row.name);
        registered();
        if (row.stored) {
            awaitTask(preferences->setString("fcm_token", kPushToken));
            awaitTask(preferences->setBool("notifications_enabled", true));
        }
        if (row.refused)
            script("DELETE", kPushPath, 400);
        // Requests from earlier rows stay counted, so the row compares against this starting
        // number. With a stored token the count grows by one, refused or not, and with none stored
        // it does not grow.
        const int sent = sentTo("DELETE", kPushPath);
        // Clears the lines of earlier rows. The positions compared below would otherwise find an
        // older sign-out line, since the search returns the first match.
        log.clear();

        awaitTask(row.deletes ? auth->deleteAccount() : auth->logout());
        EXPECT_EQ(auth->state(), AuthState{});
        EXPECT_FALSE(preferences->contains("fcm_token"));
        EXPECT_FALSE(preferences->contains("notifications_enabled"));
        EXPECT_EQ(sentTo("DELETE", kPushPath), sent + (row.stored ? 1 : 0));
        if (!row.stored)
            continue;
        // The push removal is the last request of all, so in the deletion rows the request that
        // deletes the account cannot come after it.
        EXPECT_EQ(received().last().url.path(), kPushPath);
        EXPECT_EQ(received().last().body, R"({"token":"push-token-7"})");
        const QStringList warnings = log.lines(LogLevel::warning);
        // Picks the line that marks the end of the push removal: the warning when it was refused,
        // the success line otherwise. Calling value(0) gives an empty text instead of failing when
        // there is no warning, and the size check below reports that case.
        const QString ended = row.refused ? warnings.value(0) : "[LarkMoorAPI] FCM token deleted successfully";
        EXPECT_EQ(warnings.size(), row.refused ? 1 : 0);
        // The text is only checked for refused rows; for the others the second half makes the
        // condition true.
        EXPECT_TRUE(ended.startsWith("[AuthStateController] Failed to delete the push token") || !row.refused);
        // Needed before the order check: a missing line has position -1 and would pass as earlier
        // than the sign-out.
        EXPECT_GE(lineIndex(ended), 0);
        EXPECT_LT(lineIndex(ended), lineIndex("[MockAuthGateway] Signed out"));
    }
}

// The device's database serves no statement (a folder in its file's place): the cache and the drafts are
// only conveniences, so signing in and out still goes through, with every read a miss.
TEST_F(AuthFlows, ADatabaseThatCannotBeUsedStillLetsTheNextAccountInAndOut)
{
    ASSERT_TRUE(QDir().mkpath(database->path()));
    // An owner other than "me" makes this sign-in a change of account, the case in which the
    // previous owner's traces have to go.
    awaitTask(preferences->setString("traces.owner", "someone-else"));
    start(gateway);
    registered();
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(shownProfile()->id, "me");
    EXPECT_EQ(tokens->accessToken(), MockAuthGateway::kIdToken);
    // With a working database the owner would now be "me". Here the old owner is gone and no new
    // one is recorded.
    EXPECT_FALSE(preferences->contains("traces.owner"));
    EXPECT_EQ(call(request("GET", "/api/platforms/v1")).status, 200);

    awaitTask(auth->logout());
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(shownProfile(), std::nullopt);
    EXPECT_FALSE(gateway->hasSession());
}

// The database still reads but keeps its rows: the next account signs in, and neither the answers nor
// the drafts the previous one left there are given to it.
TEST_F(AuthFlows, WhatTheDatabaseCannotDeleteIsNotShownToTheNextAccount)
{
    const HttpRequest platforms = request("GET", "/api/platforms/v1");
    CachedResponse theirs;
    theirs.statusCode = 200;
    // A platform list that the mock back end does not serve, so the body alone tells whether the
    // answer came from the leftover row.
    theirs.body = R"([{"id":"THEIRS","name":"Theirs","order":0}])";
    awaitTask(cache->set("GET:" + platforms.url.toString(QUrl::FullyEncoded), theirs, cache->generation()));
    awaitTask(drafts->save(QStringLiteral("composer:blank"), JsonValue{{"note", "theirs"}}));
    awaitTask(preferences->setString("traces.owner", "someone-else"));
    // Created after the rows are written and before the controller starts, and kept to the end of
    // the test, so the deletes tried during sign-in fall within its lifetime.
    const RefusedDeletes refused(database->path());

    start(gateway);
    registered();
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(shownProfile()->id, "me");
    const MockAnswer answer = call(platforms);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body, theirs.body);
    EXPECT_EQ(awaitTask(drafts->load(QStringLiteral("composer:blank"))), std::nullopt);
}

TEST_F(AuthFlows, ARefusedVerificationDropsTheTokenAndKeepsTheSessionForAnotherTry)
{
    start(gateway);
    // Stays in place until unscript(), so every introspection made by the registration is refused,
    // not just the first.
    script("POST", "/api/auth/v1/introspect", 403,
           R"({"type":"about:blank","status":403,"code":"ACCOUNT_SUSPENDED","detail":"Suspended"})",
           Times::untilRemoved);
    registered();
    EXPECT_EQ(auth->state().stateType, StateType::failure);
    const ApiError* refused = errorAs<ApiError>(auth->state().error);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->code, ApiErrorCode::accountSuspended);
    EXPECT_EQ(tokens->accessToken(), "");
    EXPECT_TRUE(gateway->hasSession());
    EXPECT_EQ(shownProfile(), std::nullopt);

    unscript("POST", "/api/auth/v1/introspect");
    // No new sign-in is needed: the gateway kept its session, so verifying again brings back both
    // the token and the profile that the refusal had withheld.
    awaitTask(auth->verifyToken());
    EXPECT_EQ(auth->state(), AuthState{});
    EXPECT_EQ(tokens->accessToken(), MockAuthGateway::kIdToken);
    EXPECT_EQ(shownProfile()->id, "me");
}

// Stops a verification halfway, disposes of the controller and then lets the answer arrive.
// Nothing may be written after that: no profile, no token, no owner. The controller must also be
// freed, so no unfinished task may keep it alive.
TEST_F(AuthFlows, ADisposedControllerLeavesAHeldVerificationUntouched)
{
    awaitTask(preferences->setBool("mock.session", true));
    // Set before start(), because the verification begins there and its wait has to be caught.
    delays.hold = true;
    start(std::make_shared<MockAuthGateway>(preferences, delays));
    time.flush();
    ASSERT_EQ(delays.pending().size(), 1) << "the introspection waits";
    int tokenWrites = 0;
    // Connected once the verification is already held, so the token saved at the start is not
    // counted and any later write is.
    QObject::connect(tokens.get(), &Notifier::changed, [&] { ++tokenWrites; });
    // Watches the controller without owning it. The fixture's own reference is dropped below, so
    // expiry at the end means that no task holds one either.
    std::weak_ptr<AuthStateController> disposed = auth;
    auth->dispose();
    // Skipped, so it ends as soon as the held verification has.
    auto drained = auth->verifyToken();
    auth.reset();

    // Holding is switched off before the held waits end, so that a wait begun by the resumed code
    // is not held in its turn.
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(drained));
    settle(time);
    EXPECT_TRUE(disposed.expired());
    EXPECT_FALSE(log.lines().join('\n').contains("User verified"));
    EXPECT_EQ(shownProfile(), std::nullopt);
    EXPECT_EQ(tokenWrites, 0);
    EXPECT_FALSE(preferences->contains("traces.owner"));
}

class AuthEdgeCases : public AuthStack {
protected:
    std::shared_ptr<ScriptedAuthGateway> gateway;
};

// Gives the code of an AuthFailure, or the description of any other error. A row that fails with
// the wrong kind of error then shows that error in the mismatch instead of a blank.
QString failureCode(const std::exception_ptr& error)
{
    const auto* failure = errorAs<AuthFailure>(error);
    return failure ? failure->code() : describe(error);
}

// Each row prepares the gateway with script, then the controller starts, then act runs. That order
// matters for the stored session, whose refresh begins with the controller.
TEST_F(AuthEdgeCases, EndAsTheSignInRulesSay)
{
    using Gateway = ScriptedAuthGateway;
    struct Case {
        const char* name;
        std::function<void(Gateway&)> script;
        std::function<void(Gateway&)> act;
        StateType ends;
        QString error = {}; // the failure's code
    };
    const QList<Case> cases{
        {"a stored session whose refresh fails",
         [](Gateway& g) {
             g.session = true;
             g.refreshFailure = AuthFailure(QStringLiteral("user-disabled"));
         },
         [this](Gateway& g) {
             // Nothing is called here: the row only waits for the verification that start() began.
             // The failed refresh also ends the gateway's session, unlike a refusal by the back
             // end.
             waitWhileLoading();
             EXPECT_FALSE(g.hasSession());
         },
         StateType::failure, "user-disabled"},
        {"a cancelled google sign-in", [](Gateway& g) { g.signIn = AuthAttempt::cancelled; },
         [this](Gateway&) { awaitTask(auth->signInWithGoogle()); }, StateType::idle},
        {"cancel while the browser waits", [](Gateway& g) { g.browserWaits = true; },
         [this](Gateway& g) {
             // The sign-in and the reset are both started before either is awaited. The reset is
             // asked for second but reaches the gateway third, after abandonSignIn, so it waits
             // behind the sign-in rather than running beside it.
             auto signingIn = auth->signInWithGoogle();
             auto resetting = auth->resetPassword(kEmail);
             EXPECT_TRUE(auth->state().awaitingBrowser);
             // Clearing errors during a sign-in must not end it: the state stays loading.
             auth->clearError();
             EXPECT_EQ(auth->state().stateType, StateType::loading);
             auth->cancelSignIn();
             awaitTask(std::move(signingIn));
             awaitTask(std::move(resetting));
             EXPECT_EQ(g.calls, QStringList({"signInWithGoogle", "abandonSignIn", "sendPasswordReset"}));
         },
         StateType::idle},
        {"a failing provider sign-in", [](Gateway& g) { g.signIn = AuthFailure(QStringLiteral("invalid-credential")); },
         [this](Gateway&) { awaitTask(auth->signInWithApple()); }, StateType::failure, "invalid-credential"},
        {"logout while nobody is signed in", [](Gateway&) {},
         [this](Gateway& g) {
             // Plants a profile and an owner although the gateway has no session, so that the
             // checks after logout have something to find removed.
             profile->setProfile(world().me());
             awaitTask(preferences->setString("traces.owner", "me"));
             awaitTask(auth->logout());
             EXPECT_EQ(tokens->accessToken(), "");
             EXPECT_EQ(shownProfile(), std::nullopt);
             EXPECT_FALSE(preferences->contains("traces.owner"));
             EXPECT_EQ(g.calls, QStringList{"signOut"});
         },
         StateType::idle},
        {"a password reset", [](Gateway&) {}, [this](Gateway&) { awaitTask(auth->resetPassword(kEmail)); },
         StateType::idle},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Gives every row a token to start with, so the empty token after logout is a result and
        // not the initial value.
        tokens->setAccessToken(QString::fromLatin1(kToken));
        gateway = std::make_shared<Gateway>();
        row.script(*gateway);
        start(gateway);
        row.act(*gateway);
        EXPECT_EQ(auth->state().stateType, row.ends);
        EXPECT_FALSE(auth->state().awaitingBrowser);
        // A state without an error is compared as an empty text, which is also what a row gets
        // when it names no code.
        EXPECT_EQ(auth->state().error ? failureCode(auth->state().error) : QString(), row.error);
    }
}

TEST_F(AuthEdgeCases, TheScopeTellsAViewOfEachNewState)
{
    start(std::make_shared<ScriptedAuthGateway>());
    QWidget root;
    auto* view = new QWidget(&root);
    new AuthScope(&root, auth);
    int notified = 0;
    AuthState seen;
    // The link starts at the view and finds the scope through its ancestors. The callback keeps
    // the last state it was told, so the test can check both how often it ran and what it saw
    // last.
    ScopeLink<AuthScope> link(view, &AuthScope::stateChanged, [&](AuthScope& scope) {
        ++notified;
        seen = scope.state();
    });
    ASSERT_TRUE(link.get());
    EXPECT_EQ(&AuthScope::controllerOf(view), auth.get());

    auth->clearError(); // no error to clear: the same state
    awaitTask(auth->resetPassword(kEmail));
    // Without this turn of the event loop the last callback would still be queued and seen could
    // hold an older state.
    QCoreApplication::processEvents(); // the state aspect calls back at the end of the turn
    // Found, then at most once a turn: loading and idle may share one.
    EXPECT_GE(notified, 2);
    EXPECT_LE(notified, 3);
    EXPECT_EQ(seen, AuthState{});
    EXPECT_EQ(AuthScope::stateOf(view), AuthState{});

    QWidget orphan;
    // Caught by hand rather than with a throw check, because the message is examined too. Reaching
    // the line after the call means that nothing was thrown, and is reported as a failure.
    try {
        AuthScope::stateOf(&orphan);
        ADD_FAILURE() << "no scope";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No AuthScope widget ancestor found."));
    }
}

} // namespace
} // namespace qb
