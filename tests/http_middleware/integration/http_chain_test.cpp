// The application's chain as the factory builds it, over a real cache database in a temporary folder
// and a server on 127.0.0.1.
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/platform_http_client.h"
#include "http_middleware/token_storage.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/http/counting_sleeper.h"
#include "support/http/problem_answer.h"
#include "support/http/recording_http_client.h"
#include "support/http/test_http_server.h"
#include "support/http/watch_collector.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Resolves a gate once a log line has been written `count` times: the test learns that every request
// has joined the refresh in flight without polling.
class LineCounter final : public LogSink {
public:
    LineCounter(QString line, int count) : _line(std::move(line)), _remaining(count) {}

    void write(const LogRecord& record) override
    {
        if (record.message != _line || --_remaining != 0)
            return;
        // Queued: the logger is still inside the caller's statement.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [gate = gate] { gate->resolve(); }, Qt::QueuedConnection);
    }

    const std::shared_ptr<SharedResult<void>> gate = SharedResult<void>::create();

private:
    QString _line;
    int _remaining;
};

QCoro::Task<std::optional<QString>> tokenWhenOpen(std::shared_ptr<SharedResult<void>> gate, QString token)
{
    co_await gate->wait();
    co_return token;
}

QCoro::Task<std::optional<QString>> failAfter(Sleeper& sleeper, std::chrono::milliseconds delay)
{
    co_await sleeper.sleep(delay);
    throw TransportError(QStringLiteral("Connection refused"), QUrl("https://identity.test/token"));
}

class Chain : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage->setAccessToken("t0k3n");
        server.on("/api/items", [this](const TestHttpServer::Received&) {
            if (std::exchange(clearWhenAsked, false))
                clearing.emplace(cache->clear());
            return TestHttpServer::Reply{.body = body, .contentType = "application/json"};
        });
    }

    void TearDown() override
    {
        // A finished request leaves no deadline armed.
        EXPECT_EQ(sleeper.pending(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::shared_ptr<MiddlewareClient> larkmoor() { return factory.client("larkmoor"); }
    // What the chain handed the platform client, all clients together.
    QList<HttpRequest> sent() const
    {
        QList<HttpRequest> all;
        for (const auto& inner : inners)
            all << inner->requests();
        return all;
    }
    std::optional<CachedResponse> stored(const QUrl& url)
    {
        return awaitTask(cache->get(QStringLiteral("GET:") + url.toString(QUrl::FullyEncoded)));
    }

    CountingSleeper sleeper;
    LogCapture log;
    QTemporaryDir dir;
    std::shared_ptr<CacheDatabase> database =
        std::make_shared<CacheDatabase>(dir.filePath(QStringLiteral("network_cache.sqlite")));
    std::shared_ptr<NetworkCache> cache = std::make_shared<NetworkCache>(database);
    std::shared_ptr<TokenStorage> storage = std::make_shared<TokenStorage>();
    TestHttpServer server;
    QByteArray body = R"({"items":["v1"]})";
    bool clearWhenAsked = false;
    std::optional<QCoro::Task<>> clearing;
    QList<std::shared_ptr<RecordingHttpClient>> inners;
    int refreshes = 0;
    std::function<QCoro::Task<std::optional<QString>>()> refresh;
    // Limits that must not fire are generous: even loopback answers can be slow on a loaded machine.
    HttpFactory factory{cache,
                        [this] {
                            ++refreshes;
                            return refresh();
                        },
                        storage,
                        "quillbay/0.1.0/windows",
                        [this] {
                            inners.append(
                                std::make_shared<RecordingHttpClient>(std::make_shared<PlatformHttpClient>()));
                            return inners.last();
                        },
                        Clock::current(),
                        sleeper,
                        {.retry = {.baseDelay = 20ms},
                         .timeout = {.request = 5s, .background = 5s},
                         .streamReadTimeout = {.chunkGap = 5s}}};
    const QUrl items = server.url("/api/items");
};

TEST_F(Chain, ASecondReadIsAnsweredFromTheStoreAndRevalidatedInTheBackground)
{
    const CollectedWatch first = awaitTask(collectWatch(larkmoor()->watchGet(items)));
    ASSERT_EQ(first.events.size(), 1) << describe(first.error).toStdString();
    EXPECT_EQ(first.events[0].source, WatchSource::network);
    ASSERT_TRUE(stored(items));
    EXPECT_EQ(stored(items)->body, body);

    // Unchanged: the stored answer only, though the back end was asked again.
    const CollectedWatch same = awaitTask(collectWatch(larkmoor()->watchGet(items)));
    ASSERT_EQ(same.events.size(), 1);
    EXPECT_EQ(same.events[0].source, WatchSource::cacheRevalidating);
    EXPECT_EQ(same.events[0].response.body, body);
    EXPECT_EQ(sent().size(), 2);

    // Changed: the stored answer first, then the new one.
    const QByteArray old = std::exchange(body, R"({"items":["v2"]})");
    const CollectedWatch changed = awaitTask(collectWatch(larkmoor()->watchGet(items)));
    ASSERT_EQ(changed.events.size(), 2);
    EXPECT_EQ(changed.events[0].source, WatchSource::cacheRevalidating);
    EXPECT_EQ(changed.events[0].response.body, old);
    EXPECT_EQ(changed.events[1].source, WatchSource::network);
    EXPECT_EQ(changed.events[1].response.body, body);
    EXPECT_EQ(stored(items)->body, body);
    EXPECT_EQ(stored(items)->headers.value(u"Content-Type"), "application/json");
}

TEST_F(Chain, ConcurrentRequestsWithAnExpiredTokenShareOneRefreshAndRetryOnceEach)
{
    constexpr int count = 5;
    server.on("/api/me", [](const TestHttpServer::Received& r) {
        if (r.header("Authorization") == "Bearer fresh")
            return TestHttpServer::Reply{.body = "{}", .contentType = "application/json"};
        return TestHttpServer::Reply{
            .status = 401, .body = problem(401, "EXPIRED_TOKEN"), .contentType = "application/problem+json"};
    });
    // The refresh ends only once every other request waits for it.
    auto joined = std::make_shared<LineCounter>("[TokenRefreshMiddleware] Waiting for in-flight refresh", count - 1);
    Log::addSink(joined);
    refresh = [gate = joined->gate] { return tokenWhenOpen(gate, QStringLiteral("fresh")); };

    std::vector<QCoro::Task<CachedResponse>> sends;
    for (int i = 0; i < count; ++i)
        sends.push_back(larkmoor()->get(server.url(QStringLiteral("/api/me?n=%1").arg(i))));
    for (auto& send : sends)
        EXPECT_EQ(awaitTask(std::move(send)).statusCode, 200);
    Log::removeSink(joined);

    EXPECT_EQ(refreshes, 1);
    const QList<HttpRequest> requests = sent();
    ASSERT_EQ(requests.size(), 2 * count);
    for (int i = 0; i < count; ++i) {
        const QUrl url = server.url(QStringLiteral("/api/me?n=%1").arg(i));
        QStringList bearers;
        for (const HttpRequest& request : requests) {
            if (request.url == url)
                bearers << authorization(request);
        }
        EXPECT_EQ(bearers, QStringList({"Bearer t0k3n", "Bearer fresh"})) << i;
    }
    EXPECT_EQ(storage->accessToken(), "fresh");
    EXPECT_EQ(log.lines().count("[TokenRefreshMiddleware] Token refreshed, retrying request"), count);
}

TEST_F(Chain, ARefresherThatFailsLeavesRequestsWithoutAToken)
{
    storage->setAccessToken("");
    server.on("/api/me", [](const TestHttpServer::Received& r) {
        if (r.header("Authorization").isEmpty())
            return TestHttpServer::Reply{
                .status = 401, .body = problem(401, "NO_TOKEN"), .contentType = "application/problem+json"};
        return TestHttpServer::Reply{.body = "{}"};
    });
    refresh = [this] { return failAfter(sleeper, 10ms); };

    auto first = larkmoor()->get(server.url("/api/me?n=1"));
    auto second = larkmoor()->get(server.url("/api/me?n=2"));
    for (auto* sending : {&first, &second}) {
        try {
            awaitTask(std::move(*sending));
            ADD_FAILURE() << "no error";
        } catch (const ApiError& e) {
            EXPECT_EQ(e.code, ApiErrorCode::noToken);
        }
    }

    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(sent().size(), 2);
    for (const HttpRequest& request : sent())
        EXPECT_FALSE(request.headers.contains(u"Authorization"));
    EXPECT_EQ(log.lines(LogLevel::error),
              QStringList({"[TokenRefreshMiddleware] Refresh failed: TransportError: Connection refused, "
                           "uri=https://identity.test/token"}));
}

TEST_F(Chain, IdenticalConcurrentReadsMakeOneRequest)
{
    std::vector<QCoro::Task<CachedResponse>> reads;
    for (int i = 0; i < 4; ++i)
        reads.push_back(larkmoor()->get(items));
    for (auto& read : reads)
        EXPECT_EQ(awaitTask(std::move(read)).body, body);

    EXPECT_EQ(sent().size(), 1);
}

TEST_F(Chain, SkippingTheCacheBypassesTheStore)
{
    awaitTask(larkmoor()->get(items));
    const QByteArray first = std::exchange(body, R"({"items":["v2"]})");

    const CachedResponse fresh = awaitTask(larkmoor()->get(items, {{"X-Skip-Cache", "true"}}));

    EXPECT_EQ(fresh.body, body);
    ASSERT_EQ(sent().size(), 2);
    EXPECT_EQ(sent()[1].headers.value(u"X-Skip-Cache"), "true");
    EXPECT_EQ(stored(items)->body, first);
}

TEST_F(Chain, AClearDuringARequestKeepsItsAnswerOutOfTheStore)
{
    clearWhenAsked = true;
    EXPECT_EQ(awaitTask(larkmoor()->get(items)).body, body);
    ASSERT_TRUE(clearing);
    awaitTask(std::move(*clearing));
    EXPECT_FALSE(stored(items));

    // The same for a revalidation: the answer it fetched across the clear is shown, not stored.
    awaitTask(larkmoor()->get(items));
    ASSERT_TRUE(stored(items));
    clearWhenAsked = true;
    clearing.reset();
    body = R"({"items":["next account"]})";
    const CollectedWatch watched = awaitTask(collectWatch(larkmoor()->watchGet(items)));
    ASSERT_EQ(watched.events.size(), 2);
    ASSERT_TRUE(clearing);
    awaitTask(std::move(*clearing));
    EXPECT_FALSE(stored(items));
    EXPECT_EQ(
        log.lines(LogLevel::debug)
            .count(QStringLiteral("[SwrMiddleware] Not caching GET %1: the cache was cleared while it was fetched")
                       .arg(items.toString())),
        2);
}

// A stored answer its reader refused leaves the store, but only while the row still serves it: one
// written meanwhile with the same status and bytes but other headers stays.
TEST_F(Chain, ARefusedStoredAnswerGoesOnlyWhileTheRowStillServesIt)
{
    awaitTask(larkmoor()->get(items));
    const CollectedWatch read = awaitTask(collectWatch(larkmoor()->watchGet(items)));
    ASSERT_EQ(read.events.size(), 1) << describe(read.error).toStdString();
    ASSERT_EQ(read.events[0].source, WatchSource::cacheRevalidating);
    const CachedResponse seen = read.events[0].response;
    const QString key = QStringLiteral("GET:") + items.toString(QUrl::FullyEncoded);
    const HttpRequest request{.method = QStringLiteral("GET"), .url = items};

    const CachedResponse refused = *stored(items);
    CachedResponse meanwhile = refused;
    meanwhile.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8"));
    awaitTask(cache->set(key, meanwhile, cache->generation()));
    awaitTask(factory.dropStoredAnswer(request, seen, QStringLiteral("refused")));
    EXPECT_EQ(stored(items), meanwhile);

    awaitTask(cache->set(key, refused, cache->generation()));
    awaitTask(factory.dropStoredAnswer(request, seen, QStringLiteral("refused")));
    EXPECT_EQ(stored(items), std::nullopt);
}

TEST_F(Chain, EveryAvatarUploadReachesAnOpenClient)
{
    server.on("/upload", [](const TestHttpServer::Received& r) { return TestHttpServer::Reply{.body = r.body}; });
    for (const char* image : {"first", "second"}) {
        auto upload = factory.client("avatar_upload", false);
        EXPECT_EQ(awaitTask(upload->put(server.url("/upload?signature=s"), image)).body, image);
        upload->close();
    }
    ASSERT_EQ(inners.size(), 2);
    EXPECT_TRUE(inners[0]->isClosed());
}

} // namespace
} // namespace qb
