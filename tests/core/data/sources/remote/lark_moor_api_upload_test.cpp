// The avatar upload: straight to the presigned URL on 127.0.0.1, outside the global chain.
#include "api_fixture.h"

#include "core/data/sources/remote/unsafe_url_exception.h"
#include "core/utils/errors/describe.h"
#include "core/utils/errors/http_status_exception.h"
#include "http_middleware/platform_http_client.h"
#include "http_middleware/timeout_error.h"
#include "support/await_task.h"
#include "support/http/recording_http_client.h"
#include "support/http/scripted_tcp_server.h"
#include "support/http/test_http_server.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace qb {
namespace {

using namespace std::chrono_literals;

class Upload : public ApiFixture {
protected:
    std::shared_ptr<HttpClient> makeInner() override
    {
        inners << std::make_shared<RecordingHttpClient>(std::make_shared<PlatformHttpClient>());
        return inners.last();
    }
    QString baseUrl() const override { return server.url(QStringLiteral("/api")).toString(); }

    qsizetype sentCount() const
    {
        qsizetype count = 0;
        for (const auto& inner : inners)
            count += inner->requests().size();
        return count;
    }

    TestHttpServer server;
    QList<std::shared_ptr<RecordingHttpClient>> inners;
};

TEST_F(Upload, PutsTheBytesWithoutTheApplicationsHeadersAndReleasesItsClient)
{
    server.on("/bucket/a.jpg", [](const TestHttpServer::Received&) { return TestHttpServer::Reply{.status = 200}; });
    const QString url = server.url("/bucket/a.jpg?X-Signature=s3cr3t").toString();

    for (const QByteArray& bytes : {QByteArray("\xff\xd8jpeg-1"), QByteArray("\xff\xd8jpeg-2")})
        awaitTask(api().uploadAvatarToPresignedUrl(bytes, url));

    ASSERT_EQ(server.received().size(), 2);
    const TestHttpServer::Received& put = server.received().last();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.query, "X-Signature=s3cr3t");
    EXPECT_EQ(put.body, QByteArray("\xff\xd8jpeg-2"));
    EXPECT_EQ(put.header("Content-Type"), "image/jpeg");
    EXPECT_EQ(put.header("Authorization"), "");
    EXPECT_FALSE(put.header("User-Agent").startsWith("quillbay/"));
    // Each upload had a client of its own, closed afterwards.
    ASSERT_EQ(inners.size(), 2);
    EXPECT_TRUE(inners[0]->isClosed());
    EXPECT_TRUE(inners[1]->isClosed());
    EXPECT_TRUE(log.lines(LogLevel::debug).contains("[LarkMoorAPI] Uploading avatar to presigned URL"));
    EXPECT_TRUE(log.lines(LogLevel::info).contains("[LarkMoorAPI] Avatar uploaded successfully"));
}

TEST_F(Upload, AnErrorStatusNamesTheUrlWithoutItsSignature)
{
    server.on("/bucket/a.jpg", [](const TestHttpServer::Received&) {
        return TestHttpServer::Reply{.status = 403, .body = "SignatureDoesNotMatch"};
    });
    try {
        awaitTask(api().uploadAvatarToPresignedUrl("x", server.url("/bucket/a.jpg?X-Signature=s3cr3t").toString()));
        ADD_FAILURE() << "no failure";
    } catch (const HttpStatusException& error) {
        EXPECT_EQ(error.status, 403);
        EXPECT_EQ(error.body, "SignatureDoesNotMatch");
        EXPECT_EQ(
            error.toString(),
            QStringLiteral("HTTP 403 for PUT %1\nSignatureDoesNotMatch").arg(server.url("/bucket/a.jpg").toString()));
    }
    EXPECT_FALSE(log.lines().join(QLatin1Char('\n')).contains("s3cr3t"));
}

TEST_F(Upload, TargetsThatAreNotHttpsOrLoopbackAreRefusedBeforeSending)
{
    for (const char* url : {"file:///tmp/avatar.jpg", "http://bucket.example/a.jpg?sig=1", "ftp://127.0.0.1/a.jpg"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(awaitTask(api().uploadAvatarToPresignedUrl("x", url)), UnsafeUrlException);
    }
    EXPECT_EQ(sentCount(), 0);
}

TEST_F(Upload, ATransferThatStopsMovingIsAbortedAfterNinetySeconds)
{
    ScriptedTcpServer silent; // reads the request and never answers
    bool ended = false;
    std::exception_ptr error;
    auto upload = [](QCoro::Task<> task, bool* ended, std::exception_ptr* error) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            *error = std::current_exception();
        }
        *ended = true;
    }(api().uploadAvatarToPresignedUrl("x", silent.url("/a.jpg?sig=s3cr3t").toString()), &ended, &error);

    QElapsedTimer guard;
    guard.start();
    while (silent.requests() == 0 && guard.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(silent.requests(), 1);
    time.advance(89s);
    EXPECT_FALSE(ended);
    time.advance(1s);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(errorAs<TimeoutError>(error)) << describe(error).toStdString();
    awaitTask(silent.peerClosed());
    EXPECT_TRUE(inners.last()->isClosed());
}

} // namespace
} // namespace qb
