#include "platform/incoming_links.h"

#include "core/utils/async/shared_result.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"

#include <QCoroLocalSocket>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace qb {

namespace {

// The listening instance's answers to a handover.
constexpr char kTaken = '+';
constexpr char kRefused = '-';
constexpr char kEnding = '.';

// Each link and its line feed: the previous version's whole handover, which the close ends.
QByteArray linkLines(const QList<QUrl>& links)
{
    QByteArray message;
    for (const QUrl& link : links)
        message += link.toEncoded() + '\n';
    return message;
}

QByteArray encode(const QList<QUrl>& links)
{
    return linkLines(links) + '\n';
}

// The length of the handover at the start of `received`, its empty line included; 0 while it is not whole.
qsizetype handoverLength(const QByteArray& received)
{
    if (received.startsWith('\n'))
        return 1;
    const qsizetype end = received.indexOf("\n\n");
    return end < 0 ? 0 : end + 2;
}

// The links of a whole handover (`lines`: each link and its line feed), or none with the reason it is
// refused. Encoded links are printable ASCII, so anything else is not one.
std::optional<QList<QUrl>> decode(const QByteArray& lines, const IncomingLinks::Limits& limits, QString* refusal)
{
    if (lines.isEmpty())
        return QList<QUrl>();
    const QList<QByteArray> encoded = lines.chopped(1).split('\n');
    if (encoded.size() > limits.links) {
        *refusal = QStringLiteral("more than %1 links").arg(limits.links);
        return std::nullopt;
    }
    QList<QUrl> links;
    for (const QByteArray& line : encoded) {
        if (line.size() > limits.linkBytes) {
            *refusal = QStringLiteral("a link longer than %1 bytes").arg(limits.linkBytes);
            return std::nullopt;
        }
        const bool printable = std::all_of(line.cbegin(), line.cend(), [](char c) { return c > ' ' && c < 127; });
        const QUrl link = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (!printable || !IncomingLinks::acceptable(link, limits)) {
            *refusal = QStringLiteral("not a valid link");
            return std::nullopt;
        }
        links.append(link);
    }
    return links;
}

} // namespace

IncomingLinks::IncomingLinks(QString serverName, QList<QUrl> launchLinks, Limits limits, Sleeper& sleeper)
    : _serverName(std::move(serverName)), _limits(limits), _sleeper(sleeper),
      _lock(_serverName + QStringLiteral(".lock")), _server(new QLocalServer(this)), _queue(std::move(launchLinks))
{
    // Qt creates the socket owner-only and then moves it into place, so nobody else ever reaches it.
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &IncomingLinks::_accept);
}

IncomingLinks::~IncomingLinks()
{
    // Closing removes the socket by its name: done while the lock is held, it can only be this one's.
    _server->close();
}

QString IncomingLinks::defaultServerName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("quillbay-links"));
}

QList<QUrl> IncomingLinks::linksAmong(const QStringList& arguments, const QStringList& valueOptions, Limits limits)
{
    QList<QUrl> links;
    qsizetype ignored = 0;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(QLatin1Char('-'))) {
            if (valueOptions.contains(argument))
                ++i;
            continue;
        }
        const QUrl link(argument, QUrl::StrictMode);
        if (links.size() < limits.links && acceptable(link, limits))
            links.append(link);
        else
            ++ignored;
    }
    // Not the arguments themselves: a foreign link may carry a credential.
    if (ignored > 0)
        Log::warning(QStringLiteral("[IncomingLinks] %1 argument(s) ignored: not a link, or more than %2 links")
                         .arg(QString::number(ignored), QString::number(limits.links)));
    return links;
}

bool IncomingLinks::acceptable(const QUrl& link, const Limits& limits)
{
    return link.isValid() && !link.isRelative() && link.toEncoded().size() <= limits.linkBytes;
}

QCoro::Task<IncomingLinks::Role> IncomingLinks::claim()
{
    return _claim(this);
}

// Asks first: listening would quietly take the socket over, since Qt moves a new owner-only socket into
// place over whatever is there. Only the holder of the lock listens: of the launches that find nobody
// at once (the first ones, or those an ending instance lets go together) one listens, and the others,
// asking again, hand over to it.
QCoro::Task<IncomingLinks::Role> IncomingLinks::_claim(QPointer<IncomingLinks> self)
{
    const Limits limits = self->_limits;
    Sleeper& sleeper = self->_sleeper;
    for (std::chrono::milliseconds waited{0};; waited += limits.claimRetry) {
        const Handover handover = co_await _offer(self->_serverName, self->_queue, limits);
        if (!self)
            co_return Role::listening;
        if (handover == Handover::heard) {
            self->_queue.clear();
            co_return Role::handedOver;
        }
        switch (self->_lock.tryLock()) {
        case FileLock::Outcome::taken:
            co_return self->_listen();
        case FileLock::Outcome::unavailable:
            Log::warning(QStringLiteral("[IncomingLinks] Listening without a lock: %1: %2")
                             .arg(self->_lock.path(), self->_lock.errorString()));
            co_return self->_listen();
        case FileLock::Outcome::heldElsewhere:
            break;
        }
        // Another launch is about to listen; or the holder is an instance that has not ended in time, or
        // cannot listen, and this one starts beside it.
        if (handover == Handover::stillEnding || waited >= limits.handover) {
            Log::warning(QStringLiteral("[IncomingLinks] Not listening for later launches: another instance holds ") +
                         self->_lock.path());
            co_return Role::listening;
        }
        co_await sleeper.sleep(limits.claimRetry);
        if (!self)
            co_return Role::listening;
    }
}

// Nobody answers, and none will while this one holds the lock: no socket, one left by a crashed instance,
// or one an ending instance has let go.
IncomingLinks::Role IncomingLinks::_listen()
{
    QLocalServer::removeServer(_serverName);
    if (!_server->listen(_serverName))
        Log::warning(QStringLiteral("[IncomingLinks] Not listening for later launches: ") + _server->errorString());
    return Role::listening;
}

QCoro::Task<bool> IncomingLinks::handOver(QString serverName, QList<QUrl> links, Limits limits)
{
    const Handover handover = co_await _offer(std::move(serverName), std::move(links), limits);
    co_return handover == Handover::heard;
}

QCoro::Task<IncomingLinks::Handover> IncomingLinks::_offer(QString serverName, QList<QUrl> links, Limits limits)
{
    QLocalSocket socket;
    const bool reached = co_await _reach(&socket, serverName, limits.handover);
    if (!reached)
        co_return Handover::nobody;
    socket.write(encode(links));
    const bool heard = co_await _heard(&socket, 2 * limits.handover, false);
    // Quiet: busy, and the links wait in the socket until it reads them.
    if (!heard)
        co_return Handover::heard;
    char answer = 0;
    // Closed with nothing said: it ended as they came, or it is of the previous version and could not
    // read them.
    if (socket.bytesAvailable() == 0 || !socket.getChar(&answer))
        co_return co_await _offerAsBefore(std::move(serverName), std::move(links), limits);
    if (answer != kEnding)
        co_return Handover::heard;
    // It still holds its files (the database, the preferences): this launch starts once it has let go.
    Log::info(QStringLiteral("[IncomingLinks] The running instance is ending; starting once it has"));
    const bool ended = co_await _heard(&socket, limits.ending, true);
    if (!ended) {
        Log::warning(QStringLiteral("[IncomingLinks] The ending instance did not end within %1 ms; starting")
                         .arg(limits.ending.count()));
        co_return Handover::stillEnding;
    }
    co_return Handover::nobody;
}

// One that listens still is running: the links go in its form, and it answers nothing.
QCoro::Task<IncomingLinks::Handover> IncomingLinks::_offerAsBefore(QString serverName, QList<QUrl> links, Limits limits)
{
    QLocalSocket socket;
    auto awaitable = qCoro(socket);
    const bool reached = co_await _reach(&socket, serverName, limits.handover);
    if (!reached)
        co_return Handover::nobody;
    socket.write(linkLines(links));
    // Once written the links are the kernel's to pass on; closing does not drop them.
    while (socket.bytesToWrite() > 0) {
        const std::optional<qint64> written = co_await awaitable.waitForBytesWritten(limits.handover);
        if (!written)
            break;
    }
    socket.disconnectFromServer();
    co_return Handover::heard;
}

QCoro::Task<bool> IncomingLinks::_reach(QLocalSocket* socket, QString serverName, std::chrono::milliseconds timeout)
{
    // A missing or refusing socket fails at once, which QCoro's connect would only see at its time-out.
    socket->connectToServer(serverName);
    if (socket->state() == QLocalSocket::ConnectingState) {
        const bool connected = co_await qCoro(socket).waitForConnected(timeout);
        if (!connected)
            co_return false;
    }
    co_return socket->state() == QLocalSocket::ConnectedState;
}

QCoro::Task<bool> IncomingLinks::_heard(QLocalSocket* socket, std::chrono::milliseconds timeout, bool untilClosed)
{
    const auto heard = SharedResult<bool>::create();
    const auto settle = [heard](bool value) {
        if (!heard->settled())
            heard->resolve(value);
    };
    // Queued: the waiter resumes, and may end the socket, outside the socket's own signal.
    QObject listening;
    if (!untilClosed)
        QObject::connect(
            socket, &QLocalSocket::readyRead, &listening, [settle] { settle(true); }, Qt::QueuedConnection);
    QObject::connect(
        socket, &QLocalSocket::disconnected, &listening, [settle] { settle(true); }, Qt::QueuedConnection);
    if (socket->state() != QLocalSocket::ConnectedState || (!untilClosed && socket->bytesAvailable() > 0))
        co_return true;
    std::stop_source quiet;
    spawnDetached(_expire(Sleeper::current(), timeout, quiet.get_token(), [settle] { settle(false); }),
                  QStringLiteral("IncomingLinks answer"));
    const bool result = co_await heard->wait();
    quiet.request_stop();
    co_return result;
}

void IncomingLinks::stopTaking()
{
    if (_ending)
        return;
    _ending = true;
    Log::info(QStringLiteral("[IncomingLinks] Ending: a later launch starts once this instance has ended"));
}

QString IncomingLinks::socketPath() const
{
    return _server->isListening() ? _server->fullServerName() : QString();
}

void IncomingLinks::_accept()
{
    while (QLocalSocket* socket = _server->nextPendingConnection())
        _receive(socket);
}

// A handover is read up to its empty line, or its largest size, and answered; or, in the previous
// version's form, up to the close. One cut short, or not whole in time, is refused. An ending instance
// answers so and holds the connection, a child of the server, until it ends, after what it holds.
void IncomingLinks::_receive(QLocalSocket* socket)
{
    struct Received {
        QByteArray message;
        bool answered = false;
        std::stop_source deadline;
    };
    const auto received = std::make_shared<Received>();
    const qsizetype largest = _limits.links * (_limits.linkBytes + 1) + 1;
    const auto answer = [socket, received](char byte) {
        received->answered = true;
        received->deadline.request_stop();
        if (socket->state() != QLocalSocket::ConnectedState)
            return;
        socket->write(&byte, 1);
        if (byte != kEnding)
            socket->disconnectFromServer();
    };
    const auto refuse = [this, answer](const QString& reason) {
        Log::warning(QStringLiteral("[IncomingLinks] Handover refused: ") + reason);
        answer(kRefused);
        Q_EMIT handoverRefused();
    };
    // `lines`: each link and its line feed.
    const auto settle = [this, answer, refuse](const QByteArray& lines) {
        // The stop may have begun while it came.
        if (_ending) {
            answer(kEnding);
            return;
        }
        QString refusal;
        const std::optional<QList<QUrl>> links = decode(lines, _limits, &refusal);
        if (!links) {
            refuse(refusal);
            return;
        }
        _deliver(*links);
        answer(kTaken);
        Q_EMIT handoverTaken();
    };
    const auto take = [socket, received, largest, refuse, settle] {
        if (received->answered)
            return;
        received->message += socket->read(largest + 1 - received->message.size());
        const qsizetype length = handoverLength(received->message);
        if (length > 0)
            settle(received->message.left(length - 1));
        else if (received->message.size() > largest)
            refuse(QStringLiteral("more than %1 bytes").arg(largest));
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    connect(socket, &QLocalSocket::disconnected, this, [socket, received, take, refuse, settle] {
        socket->deleteLater();
        take();
        if (received->answered)
            return;
        // The previous version's form: whole lines, and the close.
        if (received->message.isEmpty() || received->message.endsWith('\n'))
            settle(received->message);
        else
            refuse(QStringLiteral("it is cut short"));
    });
    if (_ending) {
        answer(kEnding);
        return;
    }
    // A later launch sends at once: a connection that keeps quiet holds nothing for long.
    spawnDetached(_expire(_sleeper, _limits.handover, received->deadline.get_token(),
                          [socket = QPointer<QLocalSocket>(socket), refuse] {
                              if (socket)
                                  refuse(QStringLiteral("not sent in time"));
                          }),
                  QStringLiteral("IncomingLinks handover deadline"));
}

QCoro::Task<> IncomingLinks::_expire(Sleeper& sleeper, std::chrono::milliseconds after, std::stop_token stop,
                                     std::function<void()> expired)
{
    co_await sleeper.sleep(after, stop);
    // Stopped: the handover ended, or the links went with their socket.
    if (!stop.stop_requested())
        expired();
}

void IncomingLinks::_deliver(const QList<QUrl>& links)
{
    _queue.append(links);
    if (!_queue.isEmpty() && _arrival)
        std::exchange(_arrival, {})->resolve();
}

QCoro::AsyncGenerator<QUrl> IncomingLinks::stream()
{
    return _read(this);
}

QCoro::AsyncGenerator<QUrl> IncomingLinks::_read(QPointer<IncomingLinks> self)
{
    while (self) {
        if (self->_queue.isEmpty()) {
            const auto arrival = SharedResult<void>::create();
            self->_arrival = arrival;
            co_await *arrival;
            continue;
        }
        QUrl next = self->_queue.takeFirst();
        co_yield next;
    }
}

} // namespace qb
