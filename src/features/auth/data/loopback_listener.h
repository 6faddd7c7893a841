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
    // A connection whose head came whole is closed by then, answered or not.
    std::chrono::milliseconds answerDeadline{60'000};
    // Past this many open connections the one idle longest is closed for the newcomer; when each has a
    // request to answer, accepting pauses instead until one has ended.
    int maxConnections = 32;
    // A request head that grows past this without ending is closed.
    qsizetype maxHeadBytes = 16 * 1024;
    // The callback carries no body: a connection sending more than this after its head is closed.
    qsizetype maxBodyBytes = 16 * 1024;
};

// The TCP side of a loopback HTTP listener that another local process cannot starve or swell: every
// connection has a deadline, gets one answer and is closed, sends no more than a small request, and
// the one idle longest makes room for a newcomer, so the browser's one callback always gets through.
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
        QByteArray head;        // what has come of the first request head, until it is whole
        qsizetype received = 0; // bytes seen so far
        qsizetype headEnd = -1; // where the head ended, once it did
        bool answering = false; // an answer is on its way; the connection closes after it
        std::stop_source deadline;

        bool headed() const { return headEnd >= 0; }
        // Its request may be waiting for the app's answer.
        bool held() const { return headed() && !answering; }
    };

    QList<Connection>::iterator _find(const QTcpSocket* socket);
    void _prune();
    void _makeRoom();
    // Whether a whole request head of the connection waits to be read.
    bool _requestUnread(const Connection& connection) const;
    void _pauseWhileFull();
    // Reads ahead of the HTTP server without consuming anything.
    void _sawData(QTcpSocket* socket);
    void _answering(QTcpSocket* socket);
    void _ended(QTcpSocket* socket);
    void _arm(Connection& connection, std::chrono::milliseconds after, QString reason);
    static QCoro::Task<> _expire(Sleeper& sleeper, std::chrono::milliseconds after, QPointer<QTcpSocket> socket,
                                 std::stop_token stop, QString reason);

    Sleeper& _sleeper;
    Limits _limits;
    QList<Connection> _connections; // least recently active first
};

} // namespace qb
