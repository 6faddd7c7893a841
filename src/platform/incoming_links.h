#pragma once

#include "core/utils/async/sleeper.h"
#include "core/utils/process_service.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

class QLocalServer;
class QLocalSocket;

namespace qb {

template <class T> class SharedResult;

struct IncomingLinkLimits {
    qsizetype links = 16;                     // per launch
    qsizetype linkBytes = 2048;               // per link, in its encoded form
    std::chrono::milliseconds handover{5000}; // for a later launch to reach the running one, send, and hear
    std::chrono::milliseconds ending{10000};  // for a later launch to wait for an ending one to end
};

// The links the system opens the application with, as one stream: those on this launch's command
// line, then those of every later launch. One instance per user listens on a local socket that only
// this user may reach; a later launch hands its links over to it and ends before it starts up. An
// instance that is ending takes no more: a later launch waits for it to end, then starts up itself.
//
// A handover is each link's encoded form and a line feed, then an empty line; the listening instance
// answers with one byte: taken, refused, or ending (and then holds the connection until it ends).
class IncomingLinks : public QObject, public ProcessService<IncomingLinks> {
    Q_OBJECT
public:
    using Limits = IncomingLinkLimits;
    enum class Role { listening, handedOver };

    // `serverName`: the socket's path (defaultServerName() in the application). `launchLinks`: this
    // launch's own links (linksAmong its arguments).
    IncomingLinks(QString serverName, QList<QUrl> launchLinks, Limits limits = {},
                  Sleeper& sleeper = Sleeper::current());
    ~IncomingLinks() override;

    // In the user's private runtime folder.
    static QString defaultServerName();
    // The links among the positional arguments (argument 0 is the program): at most `limits.links`
    // acceptable ones. The value after an option in `valueOptions` is never one.
    static QList<QUrl> linksAmong(const QStringList& arguments, const QStringList& valueOptions, Limits limits = {});
    // A valid absolute URL of at most `limits.linkBytes` encoded bytes.
    static bool acceptable(const QUrl& link, const Limits& limits);

    // Listens for later launches (a connection that has not sent its whole handover within
    // `limits.handover` is refused); or, when another instance listens already, hands it this launch's
    // links, and this launch is done. A socket nobody answers on is a crashed instance's: it is removed.
    // Without a socket of its own the instance still streams its launch links.
    [[nodiscard]] QCoro::Task<Role> claim();
    // Hands `links` to the instance listening on `serverName`: true when it had its say (took them, or
    // refused them); false when none is there, or the one there was ending and has ended (or not within
    // `limits.ending`). One that keeps quiet for `limits.handover` is taken to be busy with them.
    [[nodiscard]] static QCoro::Task<bool> handOver(QString serverName, QList<QUrl> links, Limits limits = {});
    // From now on a later launch's handover is answered that this instance is ending, and the launch
    // waits for it to end: what it would hand over is opened there. For a stop, which no longer opens
    // links.
    void stopTaking();
    // The listening socket's path; empty while not listening.
    QString socketPath() const;

    // This launch's links, then those handed over, as they arrive; for one reader at a time. Destroying
    // it where it waits is fine; once this object is gone it yields nothing more.
    QCoro::AsyncGenerator<QUrl> stream();

Q_SIGNALS:
    // A later launch's handover is in the stream now.
    void handoverTaken();
    // A later launch's handover was refused (and logged); listening goes on.
    void handoverRefused();

private:
    static QCoro::Task<Role> _claim(QPointer<IncomingLinks> self);
    static QCoro::AsyncGenerator<QUrl> _read(QPointer<IncomingLinks> self);
    void _accept();
    void _receive(QLocalSocket* socket);
    void _deliver(const QList<QUrl>& links);
    static QCoro::Task<> _expire(Sleeper& sleeper, std::chrono::milliseconds after, std::stop_token stop,
                                 std::function<void()> expired);
    // Until `socket` is closed, or (unless `untilClosed`) has something to read; false after `timeout`.
    static QCoro::Task<bool> _heard(QLocalSocket* socket, std::chrono::milliseconds timeout, bool untilClosed);

    QString _serverName;
    Limits _limits;
    Sleeper& _sleeper;
    QLocalServer* _server;
    QList<QUrl> _queue;
    std::shared_ptr<SharedResult<void>> _arrival;
    bool _ending = false;
};

} // namespace qb
