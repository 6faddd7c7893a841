/*
 * Checks when a failed request is sent again, how long the waits are and which answer the caller
 * gets in the end. Requests enter a MiddlewareClient whose first step is RetryMiddleware and end
 * at a FakeHttpClient, which uses up its queued replies before falling back to `otherwise` and
 * records what it was sent. Time is fake, so a wait passes when a test advances it, and counting
 * recorded requests just before and right at a deadline shows when a send happens. Timing,
 * time-outs, stored answers and broken bodies have tests of their own; the choice of methods and
 * failures is a table run through RetryRules.
 */
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/response_exceptions.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/redirect_error.h"
#include "http_middleware/retry_middleware.h"
#include "http_middleware/timeout_error.h"
#include "http_middleware/timeout_middleware.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/fake_http_client.h"
#include "support/http/settle.h"
#include "test_steps.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

class Retry : public ::testing::Test {
protected:
    // googletest calls this before it destroys the fixture, so `time` and `inner` still exist
    // while leftover work is settled.
    void TearDown() override { settle(time); }

    HttpRequest request(const QString& method)
    {
        return HttpRequest{.method = method, .url = QUrl("https://api.test/items")};
    }

    // Declared before `inner` and so destroyed after it. The steps are built without being handed
    // this clock, yet their waits follow it.
    FakeTime time;
    std::shared_ptr<FakeHttpClient> inner = std::make_shared<FakeHttpClient>();
};

TEST_F(Retry, AGetAnswered503FourTimesWaits200Then400Then800Milliseconds)
{
    MiddlewareClient client(inner, {std::make_shared<RetryMiddleware>()});
    inner->otherwise = {.status = 503, .body = "busy"};

    auto sending = client.send(request("GET"));
    int sent = 1;
    EXPECT_EQ(inner->requests().size(), sent);
    for (const auto wait : {200ms, 400ms, 800ms}) {
        // Stopping 1 ms short and then adding that millisecond pins each wait from both sides: a
        // resend at 199 ms fails the first check, one at 201 ms the second.
        time.advance(wait - 1ms);
        EXPECT_EQ(inner->requests().size(), sent);
        time.advance(1ms);
        EXPECT_EQ(inner->requests().size(), ++sent);
    }
    ASSERT_TRUE(sending.isReady());
    const StreamedResponse last = awaitTask(std::move(sending));
    EXPECT_EQ(last.statusCode, 503);
    // The body of the last answer has to reach the caller unread, although the three answers
    // before it were given up.
    EXPECT_EQ(awaitTask(ByteStream::readAll(last.body)), "busy");
}

struct RetryCase {
    // Becomes the test's suffix through the lambda at the end of the table, so it must be unique
    // and hold only letters, digits or underscores.
    const char* name;
    QString method;
    FakeHttpClient::Reply reply;
    // Counts the first attempt too: 4 means one send and three retries, 1 means no retry.
    int sends;
};

class RetryRules : public Retry, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryRules, RepeatsOnlyIdempotentMethodsAfterTemporaryFailures)
{
    const RetryCase& c = GetParam();
    MiddlewareClient client(inner, {std::make_shared<RetryMiddleware>()});
    inner->otherwise = c.reply;

    auto sending = client.send(request(c.method));
    // The three waits add up to 200 + 400 + 800 = 1400 ms, so 2 s is enough for every retry, and a
    // fifth send within that time would show in the count.
    time.advance(2s);
    ASSERT_TRUE(sending.isReady());
    EXPECT_EQ(inner->requests().size(), c.sends);
    if (c.reply.error)
        EXPECT_ANY_THROW(awaitTask(std::move(sending)));
    else
        EXPECT_EQ(awaitTask(std::move(sending)).statusCode, c.reply.status);
}

// Wraps an error as a reply that has no answer, leaving the other fields at their defaults.
FakeHttpClient::Reply failing(std::exception_ptr error)
{
    return {.error = std::move(error)};
}

// Rows come in pairs around a rule: 499 is final while 500 and 599 are retried, GET is retried
// while lower-case `get` is not, and a transport failure is retried for GET but not for POST. A
// refused redirect, an open circuit and an ApiError are final even for GET.
INSTANTIATE_TEST_SUITE_P(
    RetryMiddleware, RetryRules,
    ::testing::Values(
        RetryCase{"Get", "GET", {.status = 503}, 4}, RetryCase{"Head", "HEAD", {.status = 503}, 4},
        RetryCase{"Options", "OPTIONS", {.status = 503}, 4}, RetryCase{"Put", "PUT", {.status = 503}, 4},
        RetryCase{"Delete", "DELETE", {.status = 503}, 4}, RetryCase{"Post", "POST", {.status = 503}, 1},
        RetryCase{"Patch", "PATCH", {.status = 503}, 1}, RetryCase{"LowerCaseGet", "get", {.status = 503}, 1},
        RetryCase{"Status408", "GET", {.status = 408}, 4}, RetryCase{"Status429", "GET", {.status = 429}, 4},
        RetryCase{"Status500", "GET", {.status = 500}, 4}, RetryCase{"Status599", "GET", {.status = 599}, 4},
        RetryCase{"Status200", "GET", {.status = 200}, 1}, RetryCase{"Status404", "GET", {.status = 404}, 1},
        RetryCase{"Status499", "GET", {.status = 499}, 1},
        RetryCase{"TransportFailure", "GET", failing(std::make_exception_ptr(TransportError("reset", QUrl()))), 4},
        RetryCase{"TimeOut", "GET", failing(std::make_exception_ptr(TimeoutError("late", 10s))), 4},
        RetryCase{"PostTransportFailure", "POST", failing(std::make_exception_ptr(TransportError("reset", QUrl()))), 1},
        RetryCase{"CrossOriginRedirect", "GET", failing(std::make_exception_ptr(RedirectError("away", QUrl()))), 1},
        RetryCase{"OpenCircuit", "GET",
                  failing(std::make_exception_ptr(CircuitOpenException("https://api.test:443", 1s))), 1},
        RetryCase{"ProblemDetails", "GET", failing(std::make_exception_ptr(ApiError())), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Retry, ADeleteWhoseHeadDoesNotComeInTenSecondsIsAbortedAndSentAgainAfter200Milliseconds)
{
    // The time-out step comes after the retry step, so it runs inside each attempt and gives every
    // send its own ten seconds. In the other order one limit would span all attempts and their
    // waits.
    MiddlewareClient client(inner, {std::make_shared<RetryMiddleware>(), std::make_shared<TimeoutMiddleware>()});
    inner->enqueue({.status = 200, .delay = 1min});
    inner->otherwise = {.status = 204};

    auto sending = client.send(request("DELETE"));
    time.advance(10s);
    EXPECT_EQ(inner->aborted(), 1);
    EXPECT_EQ(inner->requests().size(), 1);
    time.advance(199ms);
    EXPECT_EQ(inner->requests().size(), 1);
    time.advance(1ms);
    ASSERT_TRUE(sending.isReady());
    EXPECT_EQ(awaitTask(std::move(sending)).statusCode, 204);
    // The retry is a copy of the request, with a trigger of its own.
    ASSERT_EQ(inner->requests().size(), 2);
    EXPECT_NE(inner->requests()[0].abortTrigger, inner->requests()[1].abortTrigger);
}

TEST_F(Retry, StoredAnswersAndAnswersWithAContinuationAreNotRetried)
{
    CachedResponse stored;
    stored.statusCode = 503;
    // Both rounds serve a 503 to a GET, which would be retried had it come from the network. The
    // first has no continuation and the second has one, and both must be ready without time
    // moving.
    for (const bool revalidate : {false, true}) {
        auto store = std::make_shared<StoreStep>(stored);
        store->revalidate = revalidate;
        MiddlewareClient client(inner, {std::make_shared<RetryMiddleware>(), store});
        auto sending = client.send(request("GET"));
        ASSERT_TRUE(sending.isReady());
        EXPECT_EQ(awaitTask(std::move(sending)).statusCode, 503);
    }
    time.flush();
    EXPECT_EQ(inner->requests().size(), 1); // the one revalidation, run by the client
}

TEST_F(Retry, AReplacedAnswerWhoseBodyFailsIsStillRetried)
{
    auto broken = std::make_shared<QueuedByteStream>();
    // Reading this body throws. The 502 is discarded in favour of a retry, so an error met while
    // getting rid of its body must not take the place of the second answer.
    broken->fail(std::make_exception_ptr(TransportError("reset", QUrl())));
    inner->enqueue({.status = 502, .stream = broken});
    inner->otherwise = {.status = 200, .body = "ok"};
    MiddlewareClient client(inner, {std::make_shared<RetryMiddleware>()});

    auto reading = client.get(QUrl("https://api.test/items"));
    time.advance(200ms);
    ASSERT_TRUE(reading.isReady());
    EXPECT_EQ(awaitTask(std::move(reading)).body, "ok");
}

} // namespace
} // namespace qb
