#pragma once

#include "core/utils/async/sleeper.h"
#include "core/utils/process_service.h"
#include "platform/file_lock.h"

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
    qsizetype links = 16;       // per launch
    qsizetype linkBytes = 2048; // per link, in its encoded form
    // For a later launch to reach the running one and send. It waits twice as long for the answer: past
    // the running one's own deadline for a whole handover, by which one of the previous version, which
    // never answers, has closed the connection.
    std::chrono::milliseconds handover{5000};
    std::chrono::milliseconds ending{10000}; // for a later launch to wait for an ending one to end
    // Between looks while another launch takes the socket: at most `handover` of them in all.
    std::chrono::milliseconds claimRetry{20};
};

// The links the system opens the application with, as one stream: those on this launch's command
// line, then those of every later launch. One instance per user listens on a local socket that only
// this user may reach, and only while it holds the lock file beside it; a later launch hands its links
// over to it and ends before it starts up. An instance that is ending takes no more: a later launch
// waits for it to end, then claims again, so however many waited, one of them listens and the others
// hand over to it.
//
// A handover is each link's encoded form and a line feed, then an empty line; the listening instance
// answers with one byte: taken, refused, or ending (and then holds the connection until it ends). The
// previous version's form, whole lines ended by the close and no answer, is still spoken both ways, so
// links pass between the versions an update leaves running side by side.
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
    // links, and this launch is done. A socket nobody answers on is a crashed instance's: the holder of
    // the lock replaces it. Without a socket of its own (another instance holds the lock and answers
    // nothing for `limits.handover`, or did not end within `limits.ending`) the instance still streams
    // its launch links.
    [[nodiscard]] QCoro::Task<Role> claim();
    // Hands `links` to the instance listening on `serverName`: true when it had its say (took them, or
    // refused them); false when none is there, or the one there was ending and has ended (or not within
    // `limits.ending`). One that keeps quiet for twice `limits.handover` is taken to be busy with them;
    // one that closes without a word while it still listens is of the previous version, and is handed
    // them in its form.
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
    // What became of a handover.
    enum class Handover { heard, nobody, stillEnding };

    static QCoro::Task<Role> _claim(QPointer<IncomingLinks> self);
    Role _listen();
    static QCoro::Task<Handover> _offer(QString serverName, QList<QUrl> links, Limits limits);
    static QCoro::Task<Handover> _offerAsBefore(QString serverName, QList<QUrl> links, Limits limits);
    // Connects `socket`; false when nobody listens there.
    static QCoro::Task<bool> _reach(QLocalSocket* socket, QString serverName, std::chrono::milliseconds timeout);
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
    // Held while listening; let go after the socket is closed and removed.
    FileLock _lock;
    QLocalServer* _server;
    QList<QUrl> _queue;
    std::shared_ptr<SharedResult<void>> _arrival;
    bool _ending = false;
};

} // namespace qb
