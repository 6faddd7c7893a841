#include "platform/held_reply.h"
#include "support/await_task.h"
#include "support/http/closed_port.h"
#include "support/http/scripted_tcp_server.h"
#include "support/wait_until.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace qb {
namespace {

class HeldReplyTest : public ::testing::Test {
protected:
    QNetworkAccessManager manager;
};

TEST_F(HeldReplyTest, AReplyThatFinishesIsWhole)
{
    ScriptedTcpServer server;
    server.setReply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    HeldReply held(manager.get(QNetworkRequest(server.url(QStringLiteral("/a")))));
    EXPECT_TRUE(awaitTask(held.finished()));
    EXPECT_EQ(held->readAll(), "ok");
}

TEST_F(HeldReplyTest, EndingARunningReplyStopsItsTransferAndAnswersLater)
{
    ScriptedTcpServer silent;
    HeldReply held(manager.get(QNetworkRequest(silent.url(QStringLiteral("/a")))));
    waitUntil([&] { return silent.requests() == 1; });

    QCoro::Task<bool> finished = held.finished();
    held.end();
    EXPECT_FALSE(held);
    // Not inside whoever ends it (often a destructor).
    EXPECT_FALSE(finished.isReady());
    EXPECT_FALSE(awaitTask(std::move(finished)));
    awaitTask(silent.peerClosed(), 3000);
}

// Qt has the failure and has queued the reply's end: ending it in between gives it no second error (Qt
// would warn, which fails any test) and answers once.
TEST_F(HeldReplyTest, EndingAReplyWhoseFailureIsOnItsWayEndsItOnce)
{
    QNetworkReply* reply =
        manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/a").arg(closedPort()))));
    HeldReply held(reply);
    int failures = 0;
    QObject::connect(reply, &QNetworkReply::errorOccurred, [&] {
        ++failures;
        held.end();
    });
    EXPECT_FALSE(awaitTask(held.finished()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(failures, 1);
}

TEST_F(HeldReplyTest, AReplyDeletedWithItsManagerIsNotWhole)
{
    ScriptedTcpServer silent;
    auto owner = std::make_unique<QNetworkAccessManager>();
    HeldReply held(owner->get(QNetworkRequest(silent.url(QStringLiteral("/a")))));
    owner.reset();
    EXPECT_FALSE(awaitTask(held.finished()));
}

} // namespace
} // namespace qb
