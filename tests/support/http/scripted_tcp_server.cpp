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

void ScriptedTcpServer::setReply(QByteArray bytes, bool closeAfter)
{
    _reply = std::move(bytes);
    _closeAfter = closeAfter;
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
            if (hadHead || !received->contains("\r\n\r\n"))
                return;
            ++_requests;
            if (_reply.isEmpty())
                return;
            socket->write(_reply);
            if (_closeAfter)
                socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (!_closeAfter) {
                ++_peerCloses;
                Q_EMIT peerClosedConnection();
            }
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
