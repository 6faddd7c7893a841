#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

namespace qb {

// A raw TCP server on 127.0.0.1 for what a real HTTP server does not do on purpose: never answer,
// stall in the middle of a body. Once a request head has arrived on a connection it writes the
// scripted bytes and keeps the connection open.
class ScriptedTcpServer : public QObject {
    Q_OBJECT
public:
    ScriptedTcpServer();

    // Empty bytes: never answer.
    void setReply(QByteArray bytes) { _reply = std::move(bytes); }
    QUrl url(const QString& path) const;
    int requests() const { return int(_heads.size()); }
    // The request heads received, raw.
    const QList<QByteArray>& heads() const { return _heads; }
    int peerCloses() const { return _peerCloses; }
    // Ends once clients have closed `count` connections (an aborted request closes its own).
    [[nodiscard]] QCoro::Task<> peerClosed(int count = 1);

Q_SIGNALS:
    void peerClosedConnection();

private:
    void _accept();

    QTcpServer _server;
    QByteArray _reply;
    QList<QByteArray> _heads;
    int _peerCloses = 0;
};

} // namespace qb
