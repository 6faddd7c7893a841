#include "support/http/scripted_tcp_server.h"

#include <QCoroSignal>
#include <QTcpSocket>
#include <memory>
#include <stdexcept>

namespace qb {

ScriptedTcpServer::ScriptedTcpServer()
{
    if (!_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("ScriptedTcpServer: cannot listen on 127.0.0.1");
    connect(&_server, &QTcpServer::newConnection, this, &ScriptedTcpServer::_accept);
}

QUrl ScriptedTcpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
}

void ScriptedTcpServer::_accept()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            const bool hadHead = received->contains("\r\n\r\n");
            received->append(socket->readAll());
            const qsizetype headEnd = received->indexOf("\r\n\r\n");
            if (hadHead || headEnd < 0)
                return;
            _heads.append(received->left(headEnd));
            if (!_reply.isEmpty())
                socket->write(_reply);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++_peerCloses;
            Q_EMIT peerClosedConnection();
            socket->deleteLater();
        });
    }
}

QCoro::Task<> ScriptedTcpServer::peerClosed(int count)
{
    while (_peerCloses < count)
        co_await qCoro(this, &ScriptedTcpServer::peerClosedConnection);
}

} // namespace qb
