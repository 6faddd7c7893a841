#include "core/utils/errors/api_error.h"
#include "http_middleware/circuit_breaker_middleware.h"
#include "http_middleware/dedup_middleware.h"
#include "http_middleware/headers_middleware.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/retry_middleware.h"
#include "http_middleware/stream_read_timeout_middleware.h"
#include "http_middleware/swr_middleware.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "http_middleware/timeout_middleware.h"
#include "http_middleware/token_refresh_middleware.h"
#include "http_middleware/token_storage.h"
#include "http_middleware/transport_error.h"
#include "memory_swr_cache.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/fake_http_client.h"
#include "support/http/settle.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace qb {
namespace {

QCoro::Task<std::optional<QString>> noToken()
{
    co_return std::nullopt;
}

class Factory : public ::testing::Test {
protected:
    void TearDown() override { settle(time); }

    HttpFactory::InnerClientMaker maker()
    {
        return [this] {
            if (makerError)
                std::rethrow_exception(std::exchange(makerError, nullptr));
            made.append(std::make_shared<FakeHttpClient>());
            return made.last();
        };
    }

    FakeTime time;
    LogCapture log;
    std::shared_ptr<TokenStorage> storage = std::make_shared<TokenStorage>();
    std::shared_ptr<MemorySwrCache> cache = std::make_shared<MemorySwrCache>();
    QList<std::shared_ptr<FakeHttpClient>> made;
    std::exception_ptr makerError;
    int refreshes = 0;
    HttpFactory factory{cache,
                        [this] {
                            ++refreshes;
                            return noToken();
                        },
                        storage, "quillbay/0.1.0/windows", maker()};
};

TEST_F(Factory, TheGlobalChainRunsInItsFixedOrder)
{
    QList<std::type_index> types;
    for (const auto& middleware : factory.globalMiddlewares())
        types.append(typeid(*middleware));
    EXPECT_EQ(types, (QList<std::type_index>{
                         typeid(HeadersMiddleware), typeid(HeadersMiddleware), typeid(HeadersMiddleware),
                         typeid(TokenRefreshMiddleware), typeid(ThrowOnNon2xxMiddleware), typeid(DedupMiddleware),
                         typeid(SwrMiddleware), typeid(RetryMiddleware), typeid(CircuitBreakerMiddleware),
                         typeid(TimeoutMiddleware), typeid(StreamReadTimeoutMiddleware)}));
}

TEST_F(Factory, TheGlobalChainPutsItsHeadersOnAndAsksForATokenWhenThereIsNone)
{
    auto client = factory.client("larkmoor");
    made[0]->otherwise = {.status = 200, .body = "{}"};

    awaitTask(client->get(QUrl("https://api.test/api/mail/v1/items")));
    storage->setAccessToken("t0k3n");
    awaitTask(client->post(QUrl("https://api.test/api/mail/v1/items"), "{}", {{"accept", "text/plain"}}));

    ASSERT_EQ(made[0]->requests().size(), 2);
    const HttpHeaders& signedOut = made[0]->requests()[0].headers;
    EXPECT_EQ(signedOut.value(u"Accept"), "application/json");
    EXPECT_EQ(signedOut.value(u"User-Agent"), "quillbay/0.1.0/windows");
    EXPECT_FALSE(signedOut.contains(u"Authorization"));
    EXPECT_EQ(refreshes, 1);
    const HttpHeaders& signedIn = made[0]->requests()[1].headers;
    EXPECT_EQ(signedIn.value(u"Authorization"), "Bearer t0k3n");
    EXPECT_EQ(signedIn.value(u"Accept"), "text/plain");
    EXPECT_EQ(refreshes, 1);
    // The first read went to the store.
    EXPECT_TRUE(cache->entries.contains("GET:https://api.test/api/mail/v1/items"));
}

TEST_F(Factory, NamedClientsAreBuiltOnceAndKept)
{
    const auto larkmoor = factory.client("larkmoor");
    EXPECT_EQ(factory.client("larkmoor"), larkmoor);
    const auto x = factory.client("x");
    EXPECT_EQ(factory.client("x", false), x);
    EXPECT_EQ(made.size(), 2);

    // Without the chain the request goes out as it is.
    auto upload = factory.client("avatar_upload", false);
    awaitTask(upload->put(QUrl("https://uploads.test/avatar?sig=1"), "jpeg"));
    ASSERT_EQ(made.size(), 3);
    ASSERT_EQ(made[2]->requests().size(), 1);
    EXPECT_TRUE(made[2]->requests()[0].headers.isEmpty());
}

TEST_F(Factory, AClosedClientIsBuiltAnewSoEveryUploadReachesAnOpenOne)
{
    auto first = factory.client("avatar_upload", false);
    awaitTask(first->put(QUrl("https://uploads.test/a"), "jpeg"));
    first->close();

    auto second = factory.client("avatar_upload", false);
    EXPECT_NE(second, first);
    awaitTask(second->put(QUrl("https://uploads.test/b"), "jpeg"));
    ASSERT_EQ(made.size(), 2);
    EXPECT_TRUE(made[0]->isClosed());
    EXPECT_EQ(made[1]->requests().size(), 1);
    EXPECT_EQ(factory.client("avatar_upload", false), second);
}

TEST_F(Factory, AMakerThatFailsStoresNothing)
{
    makerError = std::make_exception_ptr(TransportError("No network", QUrl()));
    EXPECT_THROW(factory.client("larkmoor"), TransportError);
    EXPECT_TRUE(made.isEmpty());
    factory.client("larkmoor");
    EXPECT_EQ(made.size(), 1);
}

TEST(TokenStorageTest, ChangesAreLoggedAndNotifiedButNeverPrinted)
{
    LogCapture log;
    TokenStorage storage;
    int changes = 0;
    QObject::connect(&storage, &Notifier::changed, [&changes] { ++changes; });
    EXPECT_EQ(storage.toString(), "TokenStorage(empty)");

    storage.setAccessToken("s3cr3t");
    storage.setAccessToken("s3cr3t");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(storage.toString(), "TokenStorage(set)");
    storage.setAccessToken("");
    storage.setAccessToken("");

    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(storage.accessToken().isEmpty());
    EXPECT_EQ(log.lines(LogLevel::verbose1),
              QStringList({"[TokenStorage] Access token updated", "[TokenStorage] Access token cleared"}));
    for (const LogRecord& record : log.records())
        EXPECT_FALSE(record.message.contains("s3cr3t"));
}

} // namespace
} // namespace qb
