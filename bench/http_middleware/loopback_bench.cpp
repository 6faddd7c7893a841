// What the "larkmoor" chain adds to a real round trip: one GET over loopback through the platform
// client alone, and through the whole chain with a response store that never hits.
#include "http_middleware/http_factory.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/platform_http_client.h"
#include "http_middleware/swr_cache.h"
#include "http_middleware/token_storage.h"
#include "support/bench_application.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

const QByteArray body = R"({"items":[{"id":"a1","name":"Letter"}],"nextCursor":null})";
const QByteArray answer =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
    "\r\n\r\n" + body;

// Answers every request head on a kept-alive connection with the same small answer.
class FixedServer {
public:
    FixedServer()
    {
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray& pending = _pending[socket];
                    pending += socket->readAll();
                    for (qsizetype end; (end = pending.indexOf("\r\n\r\n")) >= 0;) {
                        pending.remove(0, end + 4);
                        socket->write(answer);
                    }
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    _pending.remove(socket);
                    socket->deleteLater();
                });
            }
        });
        _server.listen(QHostAddress::LocalHost);
    }
    // The server deletes its sockets itself; they must not report their disconnection to us meanwhile.
    ~FixedServer()
    {
        for (QTcpSocket* socket : _server.findChildren<QTcpSocket*>())
            socket->disconnect();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/mail/v1/items").arg(_server.serverPort())); }

private:
    QTcpServer _server;
    QHash<QTcpSocket*, QByteArray> _pending; // what each connection sent past its last whole head
};

class NeverHits final : public SwrCache {
public:
    QCoro::Task<std::optional<CachedResponse>> get(QString) override { co_return std::nullopt; }
    quint64 generation() const override { return 0; }
    QCoro::Task<> set(QString, CachedResponse, quint64) override { co_return; }
    QCoro::Task<> remove(QString, CachedResponse) override { co_return; }
};

QCoro::Task<> roundTrip(HttpClient& client, QUrl url, qint64* whole)
{
    // A named request: GCC 12 destroys an aggregate temporary inside a co_await expression twice,
    // which here released the shared URL once per round trip.
    HttpRequest request{.method = QStringLiteral("GET"), .url = std::move(url)};
    StreamedResponse response = co_await client.send(std::move(request));
    if ((co_await ByteStream::readAll(response.body)) == body)
        ++*whole;
}

void run(benchmark::State& state, HttpClient& client, const QUrl& url)
{
    qint64 whole = 0;
    for (auto _ : state) {
        auto task = roundTrip(client, url, &whole);
        while (!task.isReady())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (whole != qint64(state.iterations()))
        state.SkipWithError("an answer did not arrive whole");
}

void PlatformClientOverLoopback(benchmark::State& state)
{
    ensureWidgetApplication();
    FixedServer server;
    PlatformHttpClient client;
    run(state, client, server.url());
}
BENCHMARK(PlatformClientOverLoopback)->Unit(benchmark::kMicrosecond);

void LarkmoorChainOverLoopback(benchmark::State& state)
{
    ensureWidgetApplication();
    FixedServer server;
    auto tokens = std::make_shared<TokenStorage>();
    tokens->setAccessToken(QStringLiteral("bench-token"));
    HttpFactory factory(
        std::make_shared<NeverHits>(), []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, tokens,
        QStringLiteral("quillbay/0.1.0/linux"));
    run(state, *factory.client(QStringLiteral("larkmoor")), server.url());
}
BENCHMARK(LarkmoorChainOverLoopback)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
