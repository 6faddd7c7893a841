#include "core/utils/errors/describe.h"
#include "core/utils/errors/response_exceptions.h"
#include "http_middleware/circuit_breaker_middleware.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/redirect_error.h"
#include "http_middleware/retry_middleware.h"
#include "http_middleware/timeout_error.h"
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

const QString origin = QStringLiteral("https://api.test:443");

class CircuitBreaker : public ::testing::Test {
protected:
    void TearDown() override { settle(time); }

    // The status of the answer, or the error's text form.
    QString outcomeOf(const QString& url = QStringLiteral("https://api.test/items"))
    {
        try {
            return QString::number(awaitTask(client.send(getRequest(url))).statusCode);
        } catch (const AppException& e) {
            return e.toString();
        }
    }

    void openCircuit()
    {
        inner->otherwise = {.status = 500};
        for (int i = 0; i < 5; ++i)
            outcomeOf(QStringLiteral("https://api.test/path/%1").arg(i));
        ASSERT_EQ(breaker->state(origin), CircuitState::open);
    }

    FakeTime time;
    std::shared_ptr<FakeHttpClient> inner = std::make_shared<FakeHttpClient>();
    std::shared_ptr<CircuitBreakerMiddleware> breaker = std::make_shared<CircuitBreakerMiddleware>();
    MiddlewareClient client{inner, {breaker}};
};

TEST_F(CircuitBreaker, FiveConsecutiveFailuresOfAnOriginRefuseItForThirtySeconds)
{
    openCircuit();
    EXPECT_EQ(inner->requests().size(), 5);

    EXPECT_EQ(outcomeOf().toStdString(),
              "CircuitOpenException: circuit \"https://api.test:443\" is open, retry after 0:00:30.000000");
    time.advance(10500ms);
    EXPECT_EQ(outcomeOf().toStdString(),
              "CircuitOpenException: circuit \"https://api.test:443\" is open, retry after 0:00:19.500000");
    EXPECT_EQ(inner->requests().size(), 5);

    inner->otherwise = {.status = 200};
    EXPECT_EQ(outcomeOf("https://other.test/items"), "200");
    EXPECT_EQ(toString(breaker->state(origin)), "CircuitState.open");
}

TEST_F(CircuitBreaker, ASuccessResetsTheCount)
{
    inner->otherwise = {.status = 503};
    for (int i = 0; i < 4; ++i)
        outcomeOf();
    inner->enqueue({.status = 404});
    outcomeOf();
    for (int i = 0; i < 4; ++i)
        outcomeOf();
    EXPECT_EQ(breaker->state(origin), CircuitState::closed);
    outcomeOf();
    EXPECT_EQ(breaker->state(origin), CircuitState::open);
}

TEST_F(CircuitBreaker, TransportFailuresAndTimeOutsCountOtherErrorsNeitherCountNorReset)
{
    inner->enqueue(FakeHttpClient::Reply{.error = std::make_exception_ptr(TransportError("refused", QUrl()))});
    inner->enqueue(FakeHttpClient::Reply{.error = std::make_exception_ptr(TimeoutError("late", 10s))});
    inner->enqueue(FakeHttpClient::Reply{.error = std::make_exception_ptr(RedirectError("away", QUrl()))});
    inner->enqueue(FakeHttpClient::Reply{.error = std::make_exception_ptr(TransportError("reset", QUrl()))});
    inner->enqueue(FakeHttpClient::Reply{.error = std::make_exception_ptr(TransportError("reset", QUrl()))});
    inner->enqueue(FakeHttpClient::Reply{.error = std::make_exception_ptr(TransportError("reset", QUrl()))});
    for (int i = 0; i < 5; ++i)
        outcomeOf();
    EXPECT_EQ(breaker->state(origin), CircuitState::closed);
    outcomeOf();
    EXPECT_EQ(breaker->state(origin), CircuitState::open);
}

TEST_F(CircuitBreaker, AnswersFromTheStoreCountForNothing)
{
    CachedResponse stored;
    stored.statusCode = 500;
    auto store = std::make_shared<StoreStep>(stored);
    store->revalidate = false;
    MiddlewareClient cached(inner, {breaker, store});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(awaitTask(cached.send(getRequest())).statusCode, 500);
    EXPECT_EQ(breaker->state(origin), CircuitState::closed);
    EXPECT_TRUE(inner->requests().isEmpty());
}

struct ProbeCase {
    const char* name;
    FakeHttpClient::Reply answer;
    CircuitState after;
};

class HalfOpen : public CircuitBreaker, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(HalfOpen, OneProbeAfterThirtySecondsDecides)
{
    const ProbeCase& c = GetParam();
    openCircuit();
    time.advance(30s);
    FakeHttpClient::Reply probeAnswer = c.answer;
    probeAnswer.delay = 1s;
    inner->enqueue(probeAnswer);

    auto probe = client.send(getRequest());
    EXPECT_EQ(inner->requests().size(), 6);
    EXPECT_EQ(breaker->state(origin), CircuitState::halfOpen);
    EXPECT_EQ(outcomeOf().toStdString(),
              "CircuitOpenException: circuit \"https://api.test:443\" is open, retry after 0:00:00.000000");
    time.advance(1s);
    ASSERT_TRUE(probe.isReady());
    try {
        awaitTask(std::move(probe));
    } catch (const AppException&) {
    }
    EXPECT_EQ(breaker->state(origin), c.after);

    inner->otherwise = {.status = 200};
    const QString next = outcomeOf();
    if (c.after == CircuitState::open)
        EXPECT_TRUE(next.startsWith("CircuitOpenException")) << next.toStdString();
    else
        EXPECT_EQ(next, "200"); // closed, or the next request is the probe
}

INSTANTIATE_TEST_SUITE_P(CircuitBreakerMiddleware, HalfOpen,
                         ::testing::Values(ProbeCase{"Ok", {.status = 200}, CircuitState::closed},
                                           ProbeCase{"NotFound", {.status = 404}, CircuitState::closed},
                                           ProbeCase{"ServerError", {.status = 500}, CircuitState::open},
                                           ProbeCase{
                                               "TransportFailure",
                                               {.error = std::make_exception_ptr(TransportError("reset", QUrl()))},
                                               CircuitState::open},
                                           ProbeCase{"OtherError",
                                                     {.error = std::make_exception_ptr(RedirectError("away", QUrl()))},
                                                     CircuitState::halfOpen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CircuitBreaker, ACircuitThatOpensDuringRetriesStopsTheRemainingAttempts)
{
    MiddlewareClient retrying(inner, {std::make_shared<RetryMiddleware>(), breaker});
    inner->otherwise = {.status = 503};
    for (const char* method : {"POST", "POST"})
        awaitTask(retrying.send(HttpRequest{.method = method, .url = QUrl("https://api.test/items")}));

    auto sending = retrying.send(getRequest());
    time.advance(2s);
    ASSERT_TRUE(sending.isReady());
    EXPECT_THROW(awaitTask(std::move(sending)), CircuitOpenException);
    EXPECT_EQ(inner->requests().size(), 5);
}

TEST_F(CircuitBreaker, OneCircuitPerOriginNamedInTheMetadata)
{
    QStringList trace;
    auto recorder = std::make_shared<RecordingStep>("inside", &trace);
    MiddlewareClient recorded(inner, {breaker, recorder});
    for (const char* url :
         {"https://api.test/a?b=c", "https://api.test:443/d", "http://api.test/", "https://api.test:8443/"})
        awaitTask(recorded.send(getRequest(url)));

    QStringList keys;
    for (const auto& context : recorder->seen)
        keys << context.metadata().value("circuitBreaker:key").toString();
    EXPECT_EQ(keys, QStringList({"https://api.test:443", "https://api.test:443", "http://api.test:80",
                                 "https://api.test:8443"}));
}

} // namespace
} // namespace qb
