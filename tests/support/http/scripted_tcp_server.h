#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

namespace qb {

// A raw TCP server on 127.0.0.1 for what a real HTTP server does not do on purpose: answer late or
// never, stall in the middle of a body. Once a request head has arrived on a connection it writes
// the scripted bytes; the connection then stays open unless told to close.
class ScriptedTcpServer : public QObject {
    Q_OBJECT
public:
    ScriptedTcpServer();

    // Empty bytes: never answer.
    void setReply(QByteArray bytes, bool closeAfter = false);
    QUrl url(const QString& path) const;
    int requests() const { return _requests; }
    int peerCloses() const { return _peerCloses; }
    // Ends once clients have closed `count` connections (an aborted request closes its own).
    [[nodiscard]] QCoro::Task<> peerClosed(int count = 1);

Q_SIGNALS:
    void peerClosedConnection();

private:
    void _accept();

    QTcpServer _server;
    QByteArray _reply;
    bool _closeAfter = false;
    int _requests = 0;
    int _peerCloses = 0;
};

} // namespace qb
