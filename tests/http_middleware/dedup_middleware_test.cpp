#include "http_middleware/dedup_middleware.h"
#include "http_middleware/middleware_chain.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/swr_middleware.h"
#include "http_middleware/transport_error.h"
#include "memory_swr_cache.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/fake_http_client.h"
#include "support/http/settle.h"
#include "support/http/watch_collector.h"
#include "test_steps.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

class Dedup : public ::testing::Test {
protected:
    void SetUp() override { inner->otherwise = {.status = 200, .body = "shared", .delay = 50ms}; }
    void TearDown() override { settle(time); }

    FakeTime time;
    QStringList trace;
    std::shared_ptr<RecordingStep> outer = std::make_shared<RecordingStep>("outer", &trace);
    std::shared_ptr<FakeHttpClient> inner = std::make_shared<FakeHttpClient>();
    MiddlewareClient client{inner, {outer, std::make_shared<DedupMiddleware>()}};
};

TEST_F(Dedup, IdenticalReadsInFlightShareOneRequest)
{
    const HttpRequest request{.method = "GET",
                              .url = QUrl("https://api.test/items?page=2"),
                              .headers = {{"Authorization", "Bearer secret-token"}, {"Accept", "application/json"}}};
    auto first = client.send(request);
    auto second = client.send(request);
    auto third = client.send(request);
    time.advance(50ms);

    for (auto* sending : {&first, &second, &third}) {
        const StreamedResponse response = awaitTask(std::move(*sending));
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(awaitTask(ByteStream::readAll(response.body)), "shared");
    }
    EXPECT_EQ(inner->requests().size(), 1);
    ASSERT_EQ(outer->seen.size(), 3);
    const MiddlewareContext& leader = outer->seen[0];
    const MiddlewareContext& waiter = outer->seen[1];
    EXPECT_FALSE(leader.metadata().contains("dedup:shared"));
    EXPECT_EQ(waiter.metadata().value("dedup:shared"), QVariant(true));
    // The signature is kept only as a digest: the bearer token never reaches the metadata.
    const QString key = waiter.metadata().value("dedup:key").toString();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(key).hasMatch()) << key.toStdString();
    EXPECT_EQ(leader.metadata().value("dedup:key"), key);
    EXPECT_FALSE(waiter.toString().contains("secret-token"));
}

struct PairCase {
    const char* name;
    HttpRequest first;
    HttpRequest second;
    int sent;
};

class Pairs : public Dedup, public ::testing::WithParamInterface<PairCase> {};

TEST_P(Pairs, OnlyTheSameReadSharesAFlight)
{
    auto first = client.send(GetParam().first);
    auto second = client.send(GetParam().second);
    time.advance(50ms);
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(inner->requests().size(), GetParam().sent);
}

const QUrl itemsUrl("https://api.test/items");

INSTANTIATE_TEST_SUITE_P(
    DedupMiddleware, Pairs,
    ::testing::Values(PairCase{"SameHead", {.method = "HEAD", .url = itemsUrl}, {.method = "HEAD", .url = itemsUrl}, 1},
                      PairCase{"SameOptionsInAnyCase",
                               {.method = "options", .url = itemsUrl},
                               {.method = "OPTIONS", .url = itemsUrl},
                               1},
                      PairCase{"OtherBearer",
                               {.method = "GET", .url = itemsUrl, .headers = {{"Authorization", "Bearer a"}}},
                               {.method = "GET", .url = itemsUrl, .headers = {{"Authorization", "Bearer b"}}},
                               2},
                      PairCase{"SkipCacheAndNot",
                               {.method = "GET", .url = itemsUrl, .headers = {{"X-Skip-Cache", "true"}}},
                               {.method = "GET", .url = itemsUrl},
                               2},
                      PairCase{"OtherQuery",
                               {.method = "GET", .url = itemsUrl},
                               {.method = "GET", .url = QUrl(itemsUrl.toString() + "?a=1")},
                               2},
                      PairCase{"Post",
                               {.method = "POST", .url = itemsUrl, .body = "x"},
                               {.method = "POST", .url = itemsUrl, .body = "x"},
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dedup, AFailureOfTheSharedRequestFailsEveryWaiter)
{
    inner->otherwise = {.error = std::make_exception_ptr(TransportError("Connection refused", itemsUrl)),
                        .delay = 50ms};
    auto first = client.get(itemsUrl);
    auto second = client.get(itemsUrl);
    time.advance(50ms);

    EXPECT_THROW(awaitTask(std::move(first)), TransportError);
    EXPECT_THROW(awaitTask(std::move(second)), TransportError);
    EXPECT_EQ(inner->requests().size(), 1);
}

TEST_F(Dedup, AReadNobodyJoinedStreamsThroughAndALaterReadStartsItsOwnFlight)
{
    auto body = std::make_shared<QueuedByteStream>();
    inner->otherwise = {.status = 200, .stream = body};

    const StreamedResponse response = awaitTask(client.send(getRequest()));
    EXPECT_EQ(response.body, body); // not buffered
    body->push("all");
    body->finish();
    EXPECT_EQ(awaitTask(ByteStream::readAll(response.body)), "all");

    inner->otherwise = {.status = 200, .body = "again"};
    EXPECT_EQ(awaitTask(client.get(getRequest().url)).body, "again");
    EXPECT_EQ(inner->requests().size(), 2);
}

TEST_F(Dedup, ABackgroundRunIsNeverShared)
{
    MiddlewareContext background(getRequest());
    background.markAsBackground();
    auto chain = MiddlewareChain::create(inner, {std::make_shared<DedupMiddleware>()});
    auto first = chain->run(background);
    auto second = chain->run(background.copyWith(MiddlewareContext::cloneRequest(background.request())));
    time.advance(50ms);
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(inner->requests().size(), 2);
    EXPECT_FALSE(background.metadata().contains("dedup:key"));
}

// The leader's answer came from the store: its waiters are from the store too, not from the network.
TEST_F(Dedup, AWaiterCarriesTheLeadersFromCacheMark)
{
    auto store = std::make_shared<MemorySwrCache>();
    store->entries.insert("GET:https://api.test/items", cachedAnswer(200, "stored"));
    store->readDelay = 10ms;
    inner->otherwise = {.status = 200, .body = "stored"};
    MiddlewareClient cached(inner, {std::make_shared<DedupMiddleware>(), std::make_shared<SwrMiddleware>(store)});

    auto leader = collectWatch(cached.watchGet(itemsUrl));
    auto waiter = collectWatch(cached.watchGet(itemsUrl));
    time.advance(100ms);

    const CollectedWatch led = awaitTask(std::move(leader));
    const CollectedWatch waited = awaitTask(std::move(waiter));
    ASSERT_EQ(led.events.size(), 1);
    EXPECT_EQ(led.events[0].source, WatchSource::cacheRevalidating);
    ASSERT_EQ(waited.events.size(), 1);
    EXPECT_EQ(waited.events[0].source, WatchSource::cacheOnly);
    EXPECT_EQ(waited.events[0].response.body, "stored");
    EXPECT_EQ(store->reads, 1);
    EXPECT_EQ(inner->requests().size(), 1); // the leader's revalidation only
}

} // namespace
} // namespace qb
