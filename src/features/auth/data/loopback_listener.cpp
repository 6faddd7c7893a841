#include "features/auth/data/loopback_listener.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"

#include <algorithm>

namespace qb {

LoopbackListener::LoopbackListener(Sleeper& sleeper, Limits limits, QObject* parent)
    : QTcpServer(parent), _sleeper(sleeper), _limits(limits)
{
}

LoopbackListener::~LoopbackListener()
{
    for (Connection& connection : _connections)
        connection.deadline.request_stop();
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
    Connection connection{socket, {}, false, {}};
    // Connected before the HTTP server's own slot, so the data is seen before it is read.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _sawData(socket); });
    connect(socket, &QTcpSocket::disconnected, this,
            [deadline = connection.deadline]() mutable { deadline.request_stop(); });
    spawnDetached(_expire(_sleeper, _limits.headDeadline, socket, connection.deadline.get_token()),
                  QStringLiteral("LoopbackListener head deadline"));
    _connections.append(std::move(connection));
    addPendingConnection(socket);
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

void LoopbackListener::_makeRoom()
{
    if (_connections.size() < _limits.maxConnections)
        return;
    // Connections still without a whole head go first; among them the one idle longest.
    auto victim = std::find_if(_connections.begin(), _connections.end(),
                               [](const Connection& connection) { return !connection.headed; });
    if (victim == _connections.end())
        victim = _connections.begin();
    Log::warning(QStringLiteral("[BrowserSignIn] Too many connections; closing the one idle longest"));
    QPointer<QTcpSocket> socket = victim->socket;
    _connections.erase(victim);
    if (socket)
        socket->abort();
}

void LoopbackListener::_sawData(QTcpSocket* socket)
{
    const auto found = std::find_if(_connections.begin(), _connections.end(),
                                    [socket](const Connection& connection) { return connection.socket == socket; });
    if (found == _connections.end())
        return;
    Connection connection = *found;
    _connections.erase(found);
    if (!connection.headed) {
        connection.head += socket->peek(_limits.maxHeadBytes + 1 - connection.head.size());
        connection.headed = connection.head.contains("\r\n\r\n");
        if (!connection.headed && connection.head.size() > _limits.maxHeadBytes) {
            Log::warning(QStringLiteral("[BrowserSignIn] Request head too large; connection closed"));
            socket->abort();
            return;
        }
        if (connection.headed)
            connection.head.clear();
    }
    std::stop_source deadline = connection.deadline;
    const bool headed = connection.headed;
    _connections.append(std::move(connection));
    if (headed)
        deadline.request_stop();
}

QCoro::Task<> LoopbackListener::_expire(Sleeper& sleeper, std::chrono::milliseconds after, QPointer<QTcpSocket> socket,
                                        std::stop_token stop)
{
    co_await sleeper.sleep(after, stop);
    // Stopped means the head came whole, or the connection or the listener ended.
    if (stop.stop_requested() || !socket)
        co_return;
    Log::info(QStringLiteral("[BrowserSignIn] No request head in time; connection closed"));
    socket->abort();
}

} // namespace qb
