/*
 * Checks two separate limits: TimeoutMiddleware gives a response head ten seconds, and
 * StreamReadTimeoutMiddleware gives each body chunk ninety. Requests go through a client to a fake
 * one that delays the head or hands out a QueuedByteStream, which the test fills by hand. The fake
 * clock is advanced to just before a deadline and then onto it, so an early or a late time-out
 * both fail. The remaining tests check that the limits don't leak into each other, leave no timers
 * behind and can be set.
 */
#include "http_middleware/middleware_client.h"
#include "http_middleware/stream_read_timeout_middleware.h"
#include "http_middleware/timeout_error.h"
#include "http_middleware/timeout_middleware.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/fake_http_client.h"
#include "support/http/settle.h"
#include "test_steps.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Marks every context as a background continuation before the steps after it.
class BackgroundStep final : public HttpMiddleware {
public:
    QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override
    {
        // Must be set before the call to `next`, and this step must be listed ahead of the
        // time-out step, for that step to see a background context.
        context.markAsBackground();
        co_return co_await next(context);
    }
};

class Timeouts : public ::testing::Test {
protected:
    void TearDown() override { settle(time); }

    FakeTime time;
    std::shared_ptr<FakeHttpClient> inner = std::make_shared<FakeHttpClient>();
};

// The background flag pairs up the rows: both kinds of request are held to the same ten seconds.
struct HeadCase {
    const char* name;
    bool background;
    std::chrono::milliseconds headAfter;
    bool timesOut;
};

class HeadTimeout : public Timeouts, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadTimeout, AHeadLaterThanTenSecondsAbortsTheRequest)
{
    const HeadCase& c = GetParam();
    QList<std::shared_ptr<HttpMiddleware>> steps;
    if (c.background)
        steps.append(std::make_shared<BackgroundStep>());
    steps.append(std::make_shared<TimeoutMiddleware>());
    MiddlewareClient client(inner, steps);
    inner->otherwise = {.status = 200, .body = "late", .delay = c.headAfter};

    // The moment the request ends either way. A head due at 9999 ms settles it then, so it is
    // still open at 9998 ms; for a head due at 10001 ms the limit wins, so it is open at 9999 ms
    // and has failed at 10000 ms.
    const auto settlesAt = std::min(c.headAfter, std::chrono::milliseconds(10s));
    auto sending = client.get(QUrl("https://api.test/slow"));
    time.advance(settlesAt - 1ms);
    EXPECT_FALSE(sending.isReady());
    time.advance(1ms);
    ASSERT_TRUE(sending.isReady());
    if (c.timesOut) {
        try {
            awaitTask(std::move(sending));
            FAIL() << "no time-out";
        } catch (const TimeoutError& e) {
            EXPECT_EQ(e.toString().toStdString(), "TimeoutError after 0:00:10.000000: No response head");
        }
        // Timing out must also abort the request underneath, not just stop waiting for it.
        EXPECT_EQ(inner->aborted(), 1);
    } else {
        EXPECT_EQ(awaitTask(std::move(sending)).body, "late");
        EXPECT_EQ(inner->aborted(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeoutMiddleware, HeadTimeout,
                         ::testing::Values(HeadCase{"InTime", false, 9999ms, false},
                                           HeadCase{"Late", false, 10001ms, true},
                                           HeadCase{"BackgroundInTime", true, 9999ms, false},
                                           HeadCase{"BackgroundLate", true, 10001ms, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timeouts, TheHeadLimitDoesNotCoverTheBody)
{
    auto body = std::make_shared<QueuedByteStream>();
    inner->otherwise = {.status = 200, .stream = body};
    MiddlewareClient client(inner, {std::make_shared<TimeoutMiddleware>()});

    auto reading = client.get(QUrl("https://api.test/big"));
    // The head arrives at once and the body a minute later, six times the head limit. The get is
    // still pending all that time because it collects the whole body.
    time.advance(60s);
    body->push("all of it");
    body->finish();
    // Lets the reader take up the pushed bytes and the end of the stream before the result is
    // checked.
    time.flush();
    ASSERT_TRUE(reading.isReady());
    EXPECT_EQ(awaitTask(std::move(reading)).body, "all of it");
}

TEST_F(Timeouts, ASlowBodyWhoseChunksKeepComingIsReadToTheEnd)
{
    auto body = std::make_shared<QueuedByteStream>();
    inner->otherwise = {.status = 200, .stream = body};
    MiddlewareClient client(inner, {std::make_shared<StreamReadTimeoutMiddleware>()});

    auto reading = client.get(QUrl("https://api.test/slow"));
    for (const char* chunk : {"a", "b", "c", "d"}) {
        // Every gap is one second under the limit, yet the whole read takes 5 x 89 = 445 s. The
        // limit therefore has to start afresh with each chunk.
        time.advance(89s);
        body->push(chunk);
    }
    // The wait for the end of the stream is measured like the wait for a chunk.
    time.advance(89s);
    body->finish();
    time.flush();
    ASSERT_TRUE(reading.isReady());
    EXPECT_EQ(awaitTask(std::move(reading)).body, "abcd");
}

TEST_F(Timeouts, ABodyThatPausesNinetySecondsFailsEveryRead)
{
    int cancelled = 0;
    // The callback counts how often the stream is cancelled, which shows whether the time-out lets
    // go of the body.
    auto body = std::make_shared<QueuedByteStream>([&cancelled] { ++cancelled; });
    inner->otherwise = {.status = 200, .stream = body};
    MiddlewareClient client(inner, {std::make_shared<StreamReadTimeoutMiddleware>()});

    // Uses send, not get, so that the test holds the stream and decides when each chunk is read.
    const StreamedResponse response = awaitTask(client.send(getRequest()));
    body->push("first");
    EXPECT_EQ(awaitTask(response.body->next()), QByteArray("first"));

    auto second = response.body->next();
    // The wait is counted from this read: still open after 89.999 s, failed at 90 s.
    time.advance(89999ms);
    EXPECT_FALSE(second.isReady());
    time.advance(1ms);
    ASSERT_TRUE(second.isReady());
    try {
        awaitTask(std::move(second));
        FAIL() << "no time-out";
    } catch (const TimeoutError& e) {
        EXPECT_EQ(e.toString().toStdString(), "TimeoutError after 0:01:30.000000: No body chunk");
    }
    EXPECT_EQ(cancelled, 1);
    // A later read fails too, without the clock moving: once timed out, the stream stays failed
    // and doesn't start another ninety-second wait.
    EXPECT_THROW(awaitTask(response.body->next()), TimeoutError);
}

TEST_F(Timeouts, AFinishedRequestLeavesNoTimerArmed)
{
    MiddlewareClient client(inner,
                            {std::make_shared<TimeoutMiddleware>(), std::make_shared<StreamReadTimeoutMiddleware>()});
    inner->otherwise = {.status = 200, .body = "quick", .delay = 1s};

    auto sending = client.get(QUrl("https://api.test/quick"));
    time.advance(1s);
    ASSERT_TRUE(sending.isReady());
    EXPECT_EQ(awaitTask(std::move(sending)).body, "quick");
    // The answer came after 1 s, well before either limit, so a timer still armed here would be
    // one that its step forgot to cancel.
    EXPECT_EQ(time.pendingSleepers(), 0);
}

TEST_F(Timeouts, WhenTheFirstWaitEndsInTimeTheNextKeepsItsOwnDeadline)
{
    MiddlewareClient client(inner, {std::make_shared<TimeoutMiddleware>()});
    inner->enqueue({.status = 200, .delay = 1s});
    // Its head would come long after the limit, so the second request can only end by timing out.
    inner->enqueue({.status = 200, .delay = 60s});

    auto first = client.get(QUrl("https://api.test/first"));
    time.advance(500ms);
    // Begins at 0.5 s, while the first wait is still running, so its own deadline is 10.5 s.
    auto second = client.get(QUrl("https://api.test/second"));
    time.advance(500ms);
    ASSERT_TRUE(first.isReady());
    // The sleep is armed again for the second wait, 10 s after it began.
    time.advance(9499ms);
    EXPECT_FALSE(second.isReady());
    // The clock goes from 10.499 s to 10.5 s. Had the second wait taken over the first one's
    // deadline, it would have failed at 10 s, half a second early.
    time.advance(1ms);
    ASSERT_TRUE(second.isReady());
    EXPECT_THROW(awaitTask(std::move(second)), TimeoutError);
}

TEST_F(Timeouts, TheLimitsAreSettings)
{
    // The clock is handed over explicitly here, because the limits come after it in the argument
    // list.
    MiddlewareClient client(inner, {std::make_shared<TimeoutMiddleware>(time, time, TimeoutLimits{.request = 1s})});
    inner->otherwise = {.status = 200, .delay = 2s};

    auto sending = client.get(QUrl("https://api.test/slow"));
    // The head is due at 2 s, which the default ten seconds would allow, so a failure at 1 s shows
    // that the given limit is in force.
    time.advance(1s);
    ASSERT_TRUE(sending.isReady());
    EXPECT_THROW(awaitTask(std::move(sending)), TimeoutError);
}

} // namespace
} // namespace qb
