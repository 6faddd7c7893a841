#include "core/utils/async/clock.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/http_status_exception.h"
#include "http_middleware/circuit_breaker_middleware.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/platform_http_client.h"
#include "http_middleware/redirect_error.h"
#include "http_middleware/reply_reader.h"
#include "http_middleware/retry_middleware.h"
#include "http_middleware/stream_read_timeout_middleware.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "http_middleware/timeout_error.h"
#include "http_middleware/timeout_middleware.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/http/closed_port.h"
#include "support/http/counting_sleeper.h"
#include "support/http/recording_http_client.h"
#include "support/http/scripted_tcp_server.h"
#include "support/http/test_http_server.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <algorithm>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Limits a test does not expect to fire are generous: on a loaded machine even a loopback answer can
// take a while. Limits a test makes fire stay small.
constexpr TimeoutLimits patientHead{.request = 5s, .background = 5s};
constexpr StreamReadTimeoutLimits patientBody{.chunkGap = 5s};

// Real sockets on 127.0.0.1 and the real clock. Counts of what was sent are taken before the network
// stack, which may resend a request transparently when the server closed the connection under it.
class Loopback : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A finished request leaves no deadline armed.
        EXPECT_EQ(sleeper.pending(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The chain's order from status check inwards; `sent` records what it hands the platform client.
    MiddlewareClient chain(RetryLimits retry = {.baseDelay = 20ms}, TimeoutLimits head = patientHead,
                           StreamReadTimeoutLimits body = patientBody)
    {
        sent = std::make_shared<RecordingHttpClient>(platform);
        return MiddlewareClient(sent, {std::make_shared<ThrowOnNon2xxMiddleware>(),
                                       std::make_shared<RetryMiddleware>(sleeper, retry),
                                       std::make_shared<CircuitBreakerMiddleware>(Clock::current()),
                                       std::make_shared<TimeoutMiddleware>(Clock::current(), sleeper, head),
                                       std::make_shared<StreamReadTimeoutMiddleware>(Clock::current(), sleeper, body)});
    }

    // The last request the server received on `path`.
    TestHttpServer::Received lastOn(const QString& path) const
    {
        for (auto it = server.received().crbegin(); it != server.received().crend(); ++it) {
            if (it->path == path)
                return *it;
        }
        ADD_FAILURE() << "nothing received on " << path.toStdString();
        return {};
    }
    qsizetype countOn(const TestHttpServer& on, const QString& path) const
    {
        return std::count_if(on.received().cbegin(), on.received().cend(),
                             [&path](const TestHttpServer::Received& r) { return r.path == path; });
    }

    CountingSleeper sleeper;
    std::shared_ptr<PlatformHttpClient> platform = std::make_shared<PlatformHttpClient>();
    std::shared_ptr<RecordingHttpClient> sent;
    TestHttpServer server;
};

TEST_F(Loopback, EveryStatusIsAnAnswerAndDeleteCarriesItsBody)
{
    server.on("/items/7", [](const TestHttpServer::Received& r) {
        return TestHttpServer::Reply{.status = 202, .body = "deleted " + r.body};
    });

    const CachedResponse missing = awaitTask(platform->get(server.url("/nothing")));
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_EQ(missing.body, "Not Found");

    const CachedResponse deleted = awaitTask(
        platform->deleteResource(server.url("/items/7"), "{\"why\":1}", {{"Content-Type", "application/json"}}));
    EXPECT_EQ(deleted.statusCode, 202);
    EXPECT_EQ(deleted.body, "deleted {\"why\":1}");
    EXPECT_EQ(deleted.contentLength, deleted.body.size());
    const TestHttpServer::Received received = lastOn("/items/7");
    EXPECT_EQ(received.method, "DELETE");
    EXPECT_EQ(received.header("content-type"), "application/json");
}

TEST_F(Loopback, A404ThroughTheChainIsAStatusErrorAndNotRetried)
{
    server.on("/problem", [](const TestHttpServer::Received&) {
        return TestHttpServer::Reply{
            .status = 404,
            .body = R"({"type": "about:blank", "status": 404, "code": "NOT_FOUND", "detail": "gone"})",
            .contentType = "application/problem+json"};
    });
    auto client = chain();

    EXPECT_THROW(awaitTask(client.get(server.url("/nothing"))), HttpStatusException);
    try {
        awaitTask(client.get(server.url("/problem")));
        FAIL() << "no error";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.code, ApiErrorCode::notFound);
    }
    EXPECT_EQ(sent->requests().size(), 2);
}

TEST_F(Loopback, ASameOriginRedirectIsFollowed)
{
    server.on("/old",
              [](const TestHttpServer::Received&) { return TestHttpServer::Reply{.status = 302, .location = "/new"}; });
    server.on("/new", [](const TestHttpServer::Received&) { return TestHttpServer::Reply{.body = "moved here"}; });
    auto client = chain();

    const CachedResponse response = awaitTask(client.get(server.url("/old"), {{"Authorization", "Bearer t"}}));

    EXPECT_EQ(response.body, "moved here");
    EXPECT_EQ(sent->requests().size(), 1);
    EXPECT_EQ(lastOn("/new").header("Authorization"), "Bearer t");

    // A client that follows no redirects gets the redirect itself.
    const qsizetype followed = countOn(server, "/new");
    const StreamedResponse manual =
        awaitTask(platform->send(HttpRequest{.method = "GET", .url = server.url("/old"), .followRedirects = false}));
    EXPECT_EQ(manual.statusCode, 302);
    EXPECT_TRUE(manual.isRedirect);
    EXPECT_EQ(manual.headers.value(u"location"), "/new");
    EXPECT_EQ(countOn(server, "/new"), followed);
}

TEST_F(Loopback, ACrossOriginRedirectIsNotFollowedNorRetried)
{
    TestHttpServer elsewhere;
    server.on("/away", [&elsewhere](const TestHttpServer::Received&) {
        return TestHttpServer::Reply{.status = 307, .location = elsewhere.url("/steal").toEncoded()};
    });
    auto client = chain();

    try {
        awaitTask(client.put(server.url("/away?key=secret"), "body", {{"Authorization", "Bearer t"}}));
        FAIL() << "followed";
    } catch (const RedirectError& e) {
        EXPECT_EQ(e.toString().toStdString(), "RedirectError: Redirect to another origin not followed, uri=" +
                                                  server.url("/away").toString().toStdString());
    }
    EXPECT_EQ(sent->requests().size(), 1); // not retried
    EXPECT_TRUE(elsewhere.received().isEmpty());
}

TEST_F(Loopback, AtMostFiveRedirects)
{
    for (int hop = 0; hop <= 6; ++hop) {
        server.on(QStringLiteral("/r%1").arg(hop), [hop](const TestHttpServer::Received&) {
            return TestHttpServer::Reply{.status = 302, .location = QStringLiteral("/r%1").arg(hop + 1).toUtf8()};
        });
    }

    EXPECT_THROW(awaitTask(platform->get(server.url("/r0"))), RedirectError);
    // Each hop has its own path, so a transparent resend cannot blur the count.
    EXPECT_GE(countOn(server, "/r5"), 1);
    EXPECT_EQ(countOn(server, "/r6"), 0);
}

TEST_F(Loopback, AHeadThatNeverComesTimesOutAndAbortsEachAttempt)
{
    ScriptedTcpServer silent;
    auto client = chain({.maxRetries = 1, .baseDelay = 20ms}, {.request = 200ms, .background = 200ms});

    EXPECT_THROW(awaitTask(client.get(silent.url("/silent"))), TimeoutError);
    awaitTask(silent.peerClosed(2));
    EXPECT_EQ(sent->requests().size(), 2);
}

TEST_F(Loopback, ABodyThatStallsFailsItsReaderAndIsAborted)
{
    ScriptedTcpServer stalling;
    stalling.setReply("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\nthe start");
    auto client = chain({.baseDelay = 20ms}, patientHead, {.chunkGap = 200ms});

    const StreamedResponse response = awaitTask(client.send(HttpRequest{.method = "GET", .url = stalling.url("/s")}));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.contentLength, 100);
    EXPECT_THROW(awaitTask(ByteStream::readAll(response.body)), TimeoutError);
    awaitTask(stalling.peerClosed());
}

TEST_F(Loopback, DroppingAnUnreadAnswerAbortsItsReply)
{
    ScriptedTcpServer stalling;
    stalling.setReply("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nthe start");

    awaitTask(platform->send(HttpRequest{.method = "GET", .url = stalling.url("/s")}));
    awaitTask(stalling.peerClosed());
}

// Qt has the reply's failure and queues its end; a caller giving up in between ends the reply once (a
// second error would make Qt warn, which fails any test).
TEST_F(Loopback, GivingUpOnAReplyWhoseFailureIsOnItsWayEndsItOnce)
{
    QNetworkAccessManager manager;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/refused").arg(closedPort()));
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    const auto trigger = std::make_shared<AbortTrigger>();
    QObject::connect(reply, &QNetworkReply::errorOccurred, [trigger] { trigger->fire(); });

    try {
        awaitTask(ReplyReader::read(reply, HttpRequest{.method = "GET", .url = url, .abortTrigger = trigger}));
        ADD_FAILURE() << "no failure";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.message.toStdString(), "Operation canceled");
    }
}

TEST_F(Loopback, ARequestWithoutPersistentConnectionAsksToClose)
{
    ScriptedTcpServer raw;
    raw.setReply("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");

    awaitTask(platform->send(HttpRequest{.method = "GET", .url = raw.url("/once"), .persistentConnection = false}));

    ASSERT_EQ(raw.heads().size(), 1);
    EXPECT_TRUE(raw.heads()[0].contains("\r\nConnection: close")) << raw.heads()[0].toStdString();
}

TEST_F(Loopback, AClientDestroyedMidRequestFailsIt)
{
    ScriptedTcpServer silent;
    auto sending = platform->get(silent.url("/silent"));
    platform.reset();
    EXPECT_THROW(awaitTask(std::move(sending)), TransportError);
}

TEST_F(Loopback, NoAnswerAtAllIsATransportError)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort()));
    closed.close();

    EXPECT_THROW(awaitTask(platform->get(refused)), TransportError);

    platform->close();
    EXPECT_THROW(awaitTask(platform->get(server.url("/nothing"))), TransportError);
    EXPECT_TRUE(server.received().isEmpty());
}

} // namespace
} // namespace qb
