#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <stop_token>

namespace qb {

class Sleeper;

struct LoopbackListenerLimits {
    // A connection that has not sent a whole request head by then is closed.
    std::chrono::milliseconds headDeadline{10'000};
    // Past this many open connections the one idle longest is closed for the newcomer.
    int maxConnections = 32;
    // A request head that grows past this without ending is closed.
    qsizetype maxHeadBytes = 16 * 1024;
};

// The TCP side of a loopback HTTP listener that another local process cannot starve: idle and
// half-sent connections are closed, so the browser's one callback always gets through.
class LoopbackListener final : public QTcpServer {
public:
    using Limits = LoopbackListenerLimits;

    explicit LoopbackListener(Sleeper& sleeper, Limits limits = {}, QObject* parent = nullptr);
    ~LoopbackListener() override;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        QByteArray head; // what has come of the first request head, until it is whole
        bool headed = false;
        std::stop_source deadline; // stopped once the head is whole or the connection ends
    };

    void _prune();
    void _makeRoom();
    // Reads ahead of the HTTP server without consuming anything.
    void _sawData(QTcpSocket* socket);
    static QCoro::Task<> _expire(Sleeper& sleeper, std::chrono::milliseconds after, QPointer<QTcpSocket> socket,
                                 std::stop_token stop);

    Sleeper& _sleeper;
    Limits _limits;
    QList<Connection> _connections; // least recently active first
};

} // namespace qb
