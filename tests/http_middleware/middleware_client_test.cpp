#include "core/utils/crash_reporter.h"
#include "core/utils/errors/describe.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/fake_http_client.h"
#include "support/http/settle.h"
#include "support/http/watch_collector.h"
#include "support/log_capture.h"
#include "support/recording_crash_service.h"
#include "support/stream_reader.h"
#include "test_steps.h"

#include <QCoroAsyncGenerator>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Reads the first event and leaves: the generator dies with this frame.
QCoro::Task<WatchEvent> firstOnly(QCoro::AsyncGenerator<WatchEvent> events)
{
    auto it = co_await events.begin();
    co_return *it;
}

class MiddlewareClientTest : public ::testing::Test {
protected:
    void TearDown() override { settle(time); }

    MiddlewareClient clientWith(QList<std::shared_ptr<HttpMiddleware>> steps)
    {
        return MiddlewareClient(inner, std::move(steps));
    }

    FakeTime time;
    LogCapture log;
    std::shared_ptr<FakeHttpClient> inner = std::make_shared<FakeHttpClient>();
    QStringList trace;
};

TEST_F(MiddlewareClientTest, TheFirstStepSeesTheRequestFirstAndTheAnswerLast)
{
    auto client =
        clientWith({std::make_shared<RecordingStep>("a", &trace), std::make_shared<RecordingStep>("b", &trace),
                    std::make_shared<RecordingStep>("c", &trace)});
    inner->otherwise = {.status = 201, .body = "made"};

    const CachedResponse response = awaitTask(client.get(QUrl("https://api.test/items")));

    EXPECT_EQ(trace, QStringList({"a>", "b>", "c>", "<c", "<b", "<a"}));
    EXPECT_EQ(response.statusCode, 201);
    EXPECT_EQ(response.body, "made");
    ASSERT_EQ(inner->requests().size(), 1);
    EXPECT_EQ(inner->requests()[0].method, "GET");
}

TEST_F(MiddlewareClientTest, CallingNextTwiceRunsOnlyTheInnerStepsAgain)
{
    auto client = clientWith({std::make_shared<RecordingStep>("outer", &trace), std::make_shared<TwiceStep>(),
                              std::make_shared<RecordingStep>("inner", &trace)});

    awaitTask(client.get(QUrl("https://api.test/items")));

    EXPECT_EQ(trace, QStringList({"outer>", "inner>", "<inner", "inner>", "<inner", "<outer"}));
    EXPECT_EQ(inner->requests().size(), 2);
}

TEST_F(MiddlewareClientTest, WithoutStepsSendAndWatchGoStraightToTheInnerClient)
{
    auto client = clientWith({});
    inner->otherwise = {.status = 200, .body = "plain"};

    EXPECT_EQ(awaitTask(client.deleteResource(QUrl("https://api.test/items/1"), "{}")).body, "plain");
    const CollectedWatch watched = awaitTask(collectWatch(client.watchGet(QUrl("https://api.test/items"))));

    ASSERT_EQ(watched.events.size(), 1);
    EXPECT_EQ(watched.events[0].source, WatchSource::network);
    EXPECT_EQ(watched.events[0].toString().toStdString(), "WatchEvent(status: 200, source: WatchSource.network)");
    ASSERT_EQ(inner->requests().size(), 2);
    EXPECT_EQ(inner->requests()[0].method, "DELETE");
    EXPECT_EQ(inner->requests()[0].body, "{}");
}

TEST_F(MiddlewareClientTest, ContextCopiesKeepOrDropTheirMarks)
{
    MiddlewareContext context(getRequest("https://user:pw@api.test/items?token=secret"), {{"swr:cacheKey", "GET:x"}});
    context.request().abortTrigger = std::make_shared<AbortTrigger>();
    context.request().maxRedirects = 0;
    context.markAsFromCache();
    context.markAsBackground();

    MiddlewareContext shared = context;
    shared.metadata()["dedup:shared"] = true; // a handle: the same metadata
    EXPECT_TRUE(context.metadata().contains("dedup:shared"));

    MiddlewareContext copied = context.copyWith(getRequest("https://api.test/other"));
    copied.metadata()["copied"] = true;
    EXPECT_FALSE(context.metadata().contains("copied"));
    EXPECT_TRUE(copied.isFromCache());

    const MiddlewareContext background = context.copyForBackground();
    EXPECT_FALSE(background.isFromCache());
    EXPECT_TRUE(background.isBackground());
    EXPECT_EQ(background.metadata().value("swr:cacheKey"), "GET:x");
    EXPECT_EQ(background.request().url, context.request().url);
    EXPECT_EQ(background.request().maxRedirects, 5);
    EXPECT_FALSE(background.request().abortTrigger);

    EXPECT_EQ(background.toString().toStdString(), "MiddlewareContext(request: GET https://api.test/items, metadata: "
                                                   "{_isBackground: true, dedup:shared: true, swr:cacheKey: GET:x})");
}

TEST_F(MiddlewareClientTest, SendHandsOverTheAnswerBeforeItsContinuationStarts)
{
    auto store = std::make_shared<StoreStep>(cachedAnswer(200, "stored"));
    auto recorder = std::make_shared<RecordingStep>("after", &trace);
    auto client = clientWith({store, recorder});
    inner->otherwise = {.status = 200, .body = "fresh"};

    const CachedResponse response = awaitTask(client.get(QUrl("https://api.test/items")));
    EXPECT_EQ(response.body, "stored");
    EXPECT_TRUE(inner->requests().isEmpty());

    time.flush();
    ASSERT_EQ(inner->requests().size(), 1);
    ASSERT_EQ(recorder->seen.size(), 1);
    EXPECT_TRUE(recorder->seen[0].isBackground());
    EXPECT_FALSE(recorder->seen[0].isFromCache());
    EXPECT_EQ(store->stored->body, "fresh");
}

TEST_F(MiddlewareClientTest, AFailedContinuationReachesEveryHookAndNothingElse)
{
    auto first = std::make_shared<RecordingStep>("first", &trace);
    auto throwing = std::make_shared<RecordingStep>("throwing", &trace);
    auto last = std::make_shared<RecordingStep>("last", &trace);
    throwing->throwFromHook = [] { throw TransportError("hook failed", QUrl()); };
    auto client = clientWith({first, std::make_shared<StoreStep>(cachedAnswer(200, "stored")), throwing, last});
    inner->otherwise = {.error = std::make_exception_ptr(TransportError("down", QUrl("https://api.test")))};

    EXPECT_EQ(awaitTask(client.get(QUrl("https://api.test/items"))).body, "stored");
    time.flush();

    EXPECT_TRUE(trace.contains("hook first"));
    EXPECT_EQ(trace.mid(trace.indexOf("hook first")), QStringList({"hook first", "hook throwing", "hook last"}));
    ASSERT_EQ(last->failedInBackground.size(), 1);
    EXPECT_TRUE(last->failedInBackground[0].isBackground());
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

// Nobody waits for a background run: a fault there is reported once, not as fatal, and the answer the
// caller already has stands.
TEST_F(MiddlewareClientTest, AHookFaultDoesNotStopLaterHooksAndIsReportedAsNotFatal)
{
    RecordingCrashService service;
    CrashReporter::setForwarding(&service);
    auto faulty = std::make_shared<RecordingStep>("faulty", &trace);
    auto last = std::make_shared<RecordingStep>("last", &trace);
    faulty->throwFromHook = [] { throw std::logic_error("hook bug"); };
    auto client = clientWith({std::make_shared<StoreStep>(cachedAnswer(200, "stored")), faulty, last});
    inner->otherwise = {.error = std::make_exception_ptr(TransportError("down", QUrl()))};

    EXPECT_EQ(awaitTask(client.get(QUrl("https://api.test/items"))).body, "stored");
    time.flush();
    CrashReporter::setForwarding(nullptr);

    EXPECT_TRUE(trace.contains("hook last"));
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{"MiddlewareClient background hook | hook bug"});
    ASSERT_EQ(service.calls.size(), 1);
    EXPECT_TRUE(service.calls[0].endsWith(" | MiddlewareClient background hook | not fatal"))
        << service.calls[0].toStdString();
}

TEST_F(MiddlewareClientTest, AWatchSendsNothingBeforeItIsRead)
{
    auto client = clientWith({});
    auto events = client.watchGet(QUrl("https://api.test/items"));
    time.flush();
    EXPECT_TRUE(inner->requests().isEmpty());

    awaitTask(collectWatch(std::move(events)));
    EXPECT_EQ(inner->requests().size(), 1);
}

struct WatchCase {
    const char* name;
    CachedResponse stored;
    FakeHttpClient::Reply revalidated;
    QList<std::pair<int, WatchSource>> expected;
};

class WatchEvents : public MiddlewareClientTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchEvents, ASecondEventOnlyWhenStatusOrBytesDiffer)
{
    const WatchCase& c = GetParam();
    auto store = std::make_shared<StoreStep>(c.stored);
    auto client = clientWith({store});
    inner->otherwise = c.revalidated;

    const CollectedWatch watched = awaitTask(collectWatch(client.watchGet(QUrl("https://api.test/items"))));

    ASSERT_FALSE(watched.error) << describe(watched.error).toStdString();
    QList<std::pair<int, WatchSource>> got;
    for (const auto& event : watched.events)
        got.append({event.response.statusCode, event.source});
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(watched.events.last().response.body, c.revalidated.body);
}

INSTANTIATE_TEST_SUITE_P(
    MiddlewareClient, WatchEvents,
    ::testing::Values(WatchCase{"SameStatusAndBytes",
                                cachedAnswer(200, "a"),
                                {.status = 200, .body = "a"},
                                {{200, WatchSource::cacheRevalidating}}},
                      WatchCase{"OtherBytes",
                                cachedAnswer(200, "a"),
                                {.status = 200, .body = "b"},
                                {{200, WatchSource::cacheRevalidating}, {200, WatchSource::network}}},
                      WatchCase{"OtherStatusSameBytes",
                                cachedAnswer(203, "a"),
                                {.status = 200, .body = "a"},
                                {{203, WatchSource::cacheRevalidating}, {200, WatchSource::network}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiddlewareClientTest, AStoredAnswerWithoutRevalidationIsCacheOnly)
{
    auto store = std::make_shared<StoreStep>(cachedAnswer(200, "a"));
    store->revalidate = false;
    auto client = clientWith({store});

    const CollectedWatch watched = awaitTask(collectWatch(client.watchGet(QUrl("https://api.test/items"))));

    ASSERT_EQ(watched.events.size(), 1);
    EXPECT_EQ(watched.events[0].source, WatchSource::cacheOnly);
    EXPECT_TRUE(inner->requests().isEmpty());
}

TEST_F(MiddlewareClientTest, AFailedRevalidationReachesTheHooksThenTheListener)
{
    auto hooks = std::make_shared<RecordingStep>("hooks", &trace);
    auto client = clientWith({hooks, std::make_shared<StoreStep>(cachedAnswer(200, "a"))});
    inner->otherwise = {.error = std::make_exception_ptr(TransportError("down", QUrl()))};

    const CollectedWatch watched = awaitTask(collectWatch(client.watchGet(QUrl("https://api.test/items"))));

    ASSERT_EQ(watched.events.size(), 1);
    EXPECT_EQ(watched.events[0].source, WatchSource::cacheRevalidating);
    ASSERT_TRUE(errorAs<TransportError>(watched.error));
    EXPECT_EQ(hooks->failedInBackground.size(), 1);
}

TEST_F(MiddlewareClientTest, AnErrorOfTheChainIsTheWatchsOnlyEmission)
{
    auto client = clientWith({});
    inner->otherwise = {.error = std::make_exception_ptr(TransportError("refused", QUrl()))};

    const CollectedWatch watched = awaitTask(collectWatch(client.watchGet(QUrl("https://api.test/items"))));

    EXPECT_TRUE(watched.events.isEmpty());
    EXPECT_TRUE(errorAs<TransportError>(watched.error));
}

TEST_F(MiddlewareClientTest, AListenerThatLeavesEarlyDoesNotStopTheRevalidation)
{
    auto store = std::make_shared<StoreStep>(cachedAnswer(200, "old"));
    auto client = clientWith({store});
    inner->otherwise = {.status = 200, .body = "new", .delay = 100ms};

    auto reading = firstOnly(client.watchGet(QUrl("https://api.test/items")));
    time.flush();
    ASSERT_TRUE(reading.isReady());
    EXPECT_EQ(awaitTask(std::move(reading)).response.body, "old");

    time.advance(100ms);
    EXPECT_EQ(store->revalidations, 1);
    EXPECT_EQ(store->stored->body, "new");
}

TEST_F(MiddlewareClientTest, ARevalidationFailingAfterTheListenerLeftIsNotReportedAsUnhandled)
{
    auto hooks = std::make_shared<RecordingStep>("hooks", &trace);
    auto client = clientWith({hooks, std::make_shared<StoreStep>(cachedAnswer(200, "old"))});
    inner->otherwise = {.error = std::make_exception_ptr(TransportError("down", QUrl())), .delay = 100ms};

    auto reading = firstOnly(client.watchGet(QUrl("https://api.test/items")));
    time.flush();
    ASSERT_TRUE(reading.isReady());
    awaitTask(std::move(reading));

    time.advance(100ms);
    EXPECT_EQ(hooks->failedInBackground.size(), 1);
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

// The reader lets go wherever the stream waits: the held answer that comes later must touch nothing of
// the stream (AddressSanitizer catches a freed frame resumed), and a revalidation still runs to its end.
TEST_F(MiddlewareClientTest, AWatchDroppedWhileARequestIsHeldIsLeftAlone)
{
    const struct {
        const char* name;
        std::optional<CachedResponse> stored;
        qsizetype eventsBeforeDrop;
    } cases[] = {{"the first request", std::nullopt, 0}, {"the revalidation", cachedAnswer(200, "old"), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<StoreStep>(c.stored);
        auto client = clientWith({store});
        inner->otherwise = {.status = 200, .body = "new", .delay = 100ms};
        {
            StreamReader<WatchEvent> reader(client.watchGet(QUrl("https://api.test/items")));
            time.flush();
            EXPECT_EQ(reader.seen().items.size(), c.eventsBeforeDrop);
            EXPECT_FALSE(reader.seen().ended);
        }
        time.advance(100ms);
        EXPECT_EQ(store->revalidations, c.stored ? 1 : 0);
    }
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

TEST_F(MiddlewareClientTest, CloseClosesTheInnerClient)
{
    auto client = clientWith({std::make_shared<RecordingStep>("a", &trace)});
    client.close();
    EXPECT_TRUE(inner->isClosed());
    EXPECT_THROW(awaitTask(client.get(QUrl("https://api.test/items"))), TransportError);
}

} // namespace
} // namespace qb
