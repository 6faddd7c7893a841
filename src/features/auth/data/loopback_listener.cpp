#include "features/auth/data/loopback_listener.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"

#include <algorithm>
#include <sys/socket.h>

namespace qb {

LoopbackListener::LoopbackListener(Sleeper& sleeper, Limits limits, QObject* parent)
    : QTcpServer(parent), _sleeper(sleeper), _limits(limits)
{
}

LoopbackListener::~LoopbackListener()
{
    // The sockets outlive this part of the object: a socket that aborts as it goes must not call back.
    for (Connection& connection : _connections) {
        connection.deadline.request_stop();
        if (connection.socket)
            connection.socket->disconnect(this);
    }
}

void LoopbackListener::incomingConnection(qintptr descriptor)
{
    _prune();
    _makeRoom();
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // No more is ever buffered than a request within the limits: the byte past them closes the connection.
    socket->setReadBufferSize(_limits.maxHeadBytes + _limits.maxBodyBytes + 1);
    // Connected before the HTTP server's own slots, so the data is seen before it is read.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _sawData(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { _answering(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { _ended(socket); });
    Connection connection;
    connection.socket = socket;
    _arm(connection, _limits.headDeadline,
         QStringLiteral("[BrowserSignIn] No request head in time; connection closed"));
    _connections.append(std::move(connection));
    addPendingConnection(socket);
    _pauseWhileFull();
}

void LoopbackListener::_pauseWhileFull()
{
    if (_connections.size() > _limits.maxConnections)
        pauseAccepting();
    else
        resumeAccepting();
}

QList<LoopbackListener::Connection>::iterator LoopbackListener::_find(const QTcpSocket* socket)
{
    return std::find_if(_connections.begin(), _connections.end(),
                        [socket](const Connection& connection) { return connection.socket == socket; });
}

void LoopbackListener::_prune()
{
    const auto gone = [](const Connection& connection) {
        return !connection.socket || connection.socket->state() != QAbstractSocket::ConnectedState;
    };
    for (Connection& connection : _connections) {
        if (gone(connection))
            connection.deadline.request_stop();
    }
    _connections.removeIf(gone);
}

bool LoopbackListener::_requestUnread(const Connection& connection) const
{
    if (connection.headed() || !connection.socket)
        return false;
    // One burst of accepts can come before any of its connections is read: what one has sent may still
    // wait in the kernel, and may be the browser's callback. Peeked, never taken: the HTTP server reads it.
    const qsizetype most = _limits.maxHeadBytes + 1 - connection.head.size();
    QByteArray sent = connection.head + connection.socket->peek(most);
    if (sent.size() - connection.head.size() < most) {
        QByteArray waiting(most - (sent.size() - connection.head.size()), Qt::Uninitialized);
        const ssize_t got = ::recv(int(connection.socket->socketDescriptor()), waiting.data(), size_t(waiting.size()),
                                   MSG_PEEK | MSG_DONTWAIT);
        if (got > 0)
            sent += waiting.left(got);
    }
    return sent.contains("\r\n\r\n");
}

void LoopbackListener::_makeRoom()
{
    if (_connections.size() < _limits.maxConnections)
        return;
    // The one idle longest, unless the app may still answer it or a whole request of it waits to be read.
    // Every such request but the callback gets its answer as soon as it is read, so when nothing else can
    // go the newcomer comes in over the cap, and accepting pauses until one of them has ended.
    auto victim = std::find_if(_connections.begin(), _connections.end(), [this](const Connection& connection) {
        return !connection.held() && !_requestUnread(connection);
    });
    if (victim == _connections.end())
        return;
    Log::warning(QStringLiteral("[BrowserSignIn] Too many connections; closing the one idle longest"));
    QPointer<QTcpSocket> socket = victim->socket;
    victim->deadline.request_stop();
    _connections.erase(victim);
    if (socket)
        socket->abort();
}

void LoopbackListener::_sawData(QTcpSocket* socket)
{
    const auto found = _find(socket);
    if (found == _connections.end())
        return;
    Connection connection = *found;
    _connections.erase(found);
    // The HTTP server reads everything each time, so what is available now is what just came.
    const qsizetype fresh = socket->bytesAvailable();
    connection.received += fresh;
    const bool wasHeaded = connection.headed();
    if (!wasHeaded) {
        connection.head += socket->peek(std::min(fresh, _limits.maxHeadBytes + 1 - connection.head.size()));
        const qsizetype end = connection.head.indexOf("\r\n\r\n");
        if (end >= 0) {
            connection.headEnd = end + 4;
            connection.head.clear();
        }
    }
    QString refused;
    if (!connection.headed() && connection.head.size() > _limits.maxHeadBytes)
        refused = QStringLiteral("[BrowserSignIn] Request head too large; connection closed");
    else if (connection.headed() && connection.received - connection.headEnd > _limits.maxBodyBytes)
        refused = QStringLiteral("[BrowserSignIn] Request body too large; connection closed");
    if (!refused.isEmpty()) {
        Log::warning(refused);
        connection.deadline.request_stop();
        socket->abort();
        return;
    }
    if (connection.headed() && !wasHeaded)
        _arm(connection, _limits.answerDeadline,
             QStringLiteral("[BrowserSignIn] No answer in time; connection closed"));
    _connections.append(std::move(connection));
}

void LoopbackListener::_answering(QTcpSocket* socket)
{
    const auto found = _find(socket);
    if (found == _connections.end() || found->answering)
        return;
    found->answering = true;
    // One request, one answer: the browser needs nothing more, and a connection kept open is one less
    // for the next. The close waits for the answer to be written.
    socket->disconnectFromHost();
}

void LoopbackListener::_ended(QTcpSocket* socket)
{
    const auto found = _find(socket);
    if (found != _connections.end()) {
        found->deadline.request_stop();
        _connections.erase(found);
    }
    _pauseWhileFull();
}

void LoopbackListener::_arm(Connection& connection, std::chrono::milliseconds after, QString reason)
{
    connection.deadline.request_stop();
    connection.deadline = std::stop_source();
    spawnDetached(_expire(_sleeper, after, connection.socket, connection.deadline.get_token(), std::move(reason)),
                  QStringLiteral("LoopbackListener deadline"));
}

QCoro::Task<> LoopbackListener::_expire(Sleeper& sleeper, std::chrono::milliseconds after, QPointer<QTcpSocket> socket,
                                        std::stop_token stop, QString reason)
{
    co_await sleeper.sleep(after, stop);
    // Stopped means the deadline was replaced, or the connection or the listener ended.
    if (stop.stop_requested() || !socket)
        co_return;
    Log::info(reason);
    socket->abort();
}

} // namespace qb
