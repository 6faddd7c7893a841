#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QHttpServer;

namespace qb {

// A QHttpServer on 127.0.0.1 at a free port that answers each path from a handler and records
// every request. Paths without a handler answer 404.
class TestHttpServer {
public:
    struct Received {
        QString method;
        QString path;
        QString query; // as sent, percent-encoded
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The first value of a header (names in any letter case); empty when absent.
        QByteArray header(const QByteArray& name) const;
    };
    struct Reply {
        int status = 200;
        QByteArray body = {};
        QByteArray contentType = "text/plain";
        QByteArray location = {}; // a Location header when not empty
    };
    using Handler = std::function<Reply(const Received&)>;

    TestHttpServer();
    ~TestHttpServer();

    void on(const QString& path, Handler handler) { _handlers.insert(path, std::move(handler)); }
    QUrl url(const QString& path) const;
    const QList<Received>& received() const { return _received; }

private:
    std::unique_ptr<QHttpServer> _server;
    quint16 _port = 0;
    QHash<QString, Handler> _handlers;
    QList<Received> _received;
};

} // namespace qb
