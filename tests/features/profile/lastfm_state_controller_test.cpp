// The Last.fm controller over the mock back end: lived has no link, quiet is linked as "you".
#include "core/data/sources/remote/unsafe_url_exception.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/describe.h"
#include "core/utils/errors/response_exceptions.h"
#include "features/profile/state/lastfm_state_controller.h"
#include "lastfm_paths.h"
#include "support/borrowed.h"
#include "support/failure_of.h"
#include "support/mock/mock_stack.h"
#include "support/platform/recording_url_opener.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

QByteArray problem(int status, const char* code)
{
    return QStringLiteral(R"({"type":"about:blank","status":%1,"code":"%2","detail":"scripted"})")
        .arg(QString::number(status), QString::fromLatin1(code))
        .toUtf8();
}

class LastfmFlows : public MockStack {
protected:
    void SetUp() override
    {
        MockStack::SetUp();
        useScenario(chosen());
    }
    virtual MockScenario chosen() const { return MockScenario::lived; }

    std::shared_ptr<LastfmStateController> makeLastfm()
    {
        return makeController<LastfmStateController>(sharedApi(), [this](QUrl url) { return urls.open(url); });
    }
    QStringList lastfmLines() const { return log.lines(LogLevel::info).filter("[LastfmStateController]"); }

    RecordingUrlOpener urls;
    std::shared_ptr<LastfmStateController> controller = makeLastfm();
};

class QuietLastfmFlows : public LastfmFlows {
protected:
    MockScenario chosen() const override { return MockScenario::quiet; }
};

TEST_F(LastfmFlows, LoadFindsNoLinkInLived)
{
    awaitTask(controller->load());
    EXPECT_EQ(controller->state(), (LastfmState{.stateType = StateType::success, .connection = LastfmConnection{}}));
    EXPECT_EQ(lastfmLines(), QStringList{"[LastfmStateController] Connection: none"});
}

TEST_F(QuietLastfmFlows, LoadFindsTheLinkInQuiet)
{
    awaitTask(controller->load());
    ASSERT_TRUE(controller->state().connection);
    EXPECT_TRUE(controller->state().connection->connected);
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_EQ(lastfmLines(), QStringList{"[LastfmStateController] Connection: you"});
}

TEST_F(LastfmFlows, AnAuthorisationGoesFromTheBrowserToALinkAndBack)
{
    awaitTask(controller->load());
    awaitTask(controller->connect());
    ASSERT_EQ(urls.opened().size(), 1);
    EXPECT_EQ(urls.opened().first().host(), "www.last.fm");
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_TRUE(controller->state().awaiting);

    // The mock answers the first completion as not yet approved.
    EXPECT_EQ(awaitTask(controller->check()), LastfmCheck::pending);
    EXPECT_TRUE(controller->state().awaiting);
    EXPECT_EQ(awaitTask(controller->check()), LastfmCheck::connected);
    EXPECT_FALSE(controller->state().awaiting);
    ASSERT_TRUE(controller->state().connection);
    EXPECT_TRUE(controller->state().connection->connected);
    EXPECT_EQ(lastfmLines(), (QStringList{"[LastfmStateController] Connection: none",
                                          "[LastfmStateController] Awaiting approval on Last.fm",
                                          "[LastfmStateController] Connected as you"}));

    // Known and not linked: the page shows its invitation, not a loading view.
    awaitTask(controller->disconnect());
    EXPECT_EQ(controller->state(), (LastfmState{.stateType = StateType::success, .connection = LastfmConnection{}}));

    EXPECT_EQ(awaitTask(controller->check()), LastfmCheck::expired);
    EXPECT_EQ(controller->state(),
              (LastfmState{.stateType = StateType::success, .connection = LastfmConnection{}, .expired = true}));
}

TEST_F(LastfmFlows, ConnectFailsAtTheCallerWhenThePageCannotBeOpened)
{
    urls.answer = false;
    EXPECT_EQ(failureOf(controller->connect()), "BrowserUnavailableException");
    EXPECT_FALSE(controller->state().awaiting);
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_TRUE(errorAs<BrowserUnavailableException>(controller->state().error));

    // A page that is no web address never reaches the opener.
    urls.answer = true;
    script("POST", LastfmPaths::start, 200, R"({"authUrl":"file:///etc/passwd"})");
    try {
        awaitTask(controller->connect());
        ADD_FAILURE() << "a file page was accepted";
    } catch (const MalformedResponseException& error) {
        EXPECT_TRUE(errorAs<UnsafeUrlException>(error.cause));
    }
    EXPECT_TRUE(urls.opened().size() == 1 && urls.opened().first().scheme() == "https");
    EXPECT_FALSE(controller->state().awaiting);
    EXPECT_TRUE(errorAs<MalformedResponseException>(controller->state().error));
}

TEST_F(LastfmFlows, AFailingCheckIsStoredAndAFailingDisconnectReachesTheCaller)
{
    awaitTask(controller->connect());
    script("POST", LastfmPaths::complete, 400, problem(400, "VALIDATION_ERROR"));
    EXPECT_EQ(awaitTask(controller->check()), LastfmCheck::failed);
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_TRUE(controller->state().awaiting);
    EXPECT_TRUE(controller->state().error);

    script("DELETE", LastfmPaths::connection, 403, problem(403, "FORBIDDEN"));
    EXPECT_TRUE(failureOf(controller->disconnect()).startsWith("ApiError("));
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_TRUE(controller->state().error);
}

TEST_F(QuietLastfmFlows, ALoadFailureKeepsAKnownLinkAndFailsAFirstLoad)
{
    script("GET", LastfmPaths::connection, 404, problem(404, "NOT_FOUND"));
    awaitTask(controller->load());
    EXPECT_EQ(controller->state().stateType, StateType::failure);
    EXPECT_FALSE(controller->state().connection);
    EXPECT_TRUE(controller->state().error);

    awaitTask(controller->load());
    const LastfmState linked = controller->state();
    ASSERT_TRUE(linked.connection && linked.connection->connected);
    // The stored link shows first; the revalidation then reads an answer it cannot use.
    script("GET", LastfmPaths::connection, 200, R"({"connected":"yes"})");
    awaitTask(controller->load());
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_EQ(controller->state().connection, linked.connection);
    EXPECT_TRUE(errorAs<MalformedResponseException>(controller->state().error));
}

// How each event moves the two flags, from a state that the arrangement reaches.
TEST_F(LastfmFlows, TheFlagsMoveAsEachEventSays)
{
    using Step = std::function<void(LastfmStateController&)>;
    const Step connect = [](LastfmStateController& c) { awaitTask(c.connect()); };
    // A completion answered by the script.
    const auto checkAnswered = [this](QByteArray answer, LastfmCheck result) -> Step {
        return [this, answer, result](LastfmStateController& c) {
            const int status = result == LastfmCheck::connected ? 200 : 409;
            script("POST", LastfmPaths::complete, status, answer);
            EXPECT_EQ(awaitTask(c.check()), result);
        };
    };
    const Step expire = checkAnswered(problem(409, "LASTFM_AUTH_EXPIRED"), LastfmCheck::expired);
    struct Case {
        const char* event;
        QList<Step> arrange;
        Step act;
        bool awaiting;
        bool expired;
    };
    const Case cases[] = {
        {"connect after an expiry", {expire}, connect, true, false},
        {"check connected",
         {connect},
         checkAnswered(R"({"connected":true,"username":"you"})", LastfmCheck::connected),
         false,
         false},
        {"check pending",
         {connect},
         checkAnswered(problem(409, "LASTFM_AUTH_PENDING"), LastfmCheck::pending),
         true,
         false},
        {"check expired", {connect}, expire, false, true},
        {"check not started",
         {connect},
         checkAnswered(problem(409, "LASTFM_AUTH_NOT_STARTED"), LastfmCheck::expired),
         false,
         true},
        {"cancel after an expiry", {expire}, [](LastfmStateController& c) { c.cancel(); }, false, false},
        {"cancel while a check is held",
         {connect},
         [this](LastfmStateController& c) {
             delays.hold = true;
             auto held = c.check();
             time.flush();
             c.cancel();
             EXPECT_FALSE(c.state().awaiting);
             EXPECT_EQ(c.state().stateType, StateType::loading);
             delays.hold = false;
             delays.endAll();
             // The mock's first completion after a start is still pending, which leaves the flag alone.
             EXPECT_EQ(awaitTask(std::move(held)), LastfmCheck::pending);
         },
         false,
         false},
        {"failed connect",
         {connect},
         [this](LastfmStateController& c) {
             urls.answer = false;
             (void)failureOf(c.connect());
             urls.answer = true;
         },
         false,
         false},
        {"disconnect while awaiting",
         {connect},
         [](LastfmStateController& c) { awaitTask(c.disconnect()); },
         false,
         false},
        {"disconnect after an expiry",
         {expire},
         [](LastfmStateController& c) { awaitTask(c.disconnect()); },
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const auto fresh = makeLastfm();
        for (const Step& step : c.arrange)
            step(*fresh);
        c.act(*fresh);
        EXPECT_EQ(fresh->state().awaiting, c.awaiting);
        EXPECT_EQ(fresh->state().expired, c.expired);
    }
}

} // namespace
} // namespace qb
