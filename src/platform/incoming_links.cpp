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

// One handover: each link's encoded form, then a line feed; the sender closes the connection after it.
QByteArray encode(const QList<QUrl>& links)
{
    QByteArray message;
    for (const QUrl& link : links)
        message += link.toEncoded() + '\n';
    return message;
}

// The links of a whole handover, or none with the reason it is refused. Encoded links are printable
// ASCII, so anything else is not one.
std::optional<QList<QUrl>> decode(const QByteArray& message, const IncomingLinks::Limits& limits, QString* refusal)
{
    if (message.isEmpty())
        return QList<QUrl>();
    if (!message.endsWith('\n')) {
        *refusal = QStringLiteral("it is cut short");
        return std::nullopt;
    }
    const QList<QByteArray> lines = message.chopped(1).split('\n');
    if (lines.size() > limits.links) {
        *refusal = QStringLiteral("more than %1 links").arg(limits.links);
        return std::nullopt;
    }
    QList<QUrl> links;
    for (const QByteArray& line : lines) {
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
    : _serverName(std::move(serverName)), _limits(limits), _sleeper(sleeper), _server(new QLocalServer(this)),
      _queue(std::move(launchLinks))
{
    // Qt creates the socket owner-only and then moves it into place, so nobody else ever reaches it.
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &IncomingLinks::_accept);
}

IncomingLinks::~IncomingLinks() = default;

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
// place over whatever is there. Two first launches at the same instant may both listen; the later
// one then gets the links.
QCoro::Task<IncomingLinks::Role> IncomingLinks::_claim(QPointer<IncomingLinks> self)
{
    const bool handed = co_await handOver(self->_serverName, self->_queue, self->_limits.handover);
    if (!self)
        co_return Role::listening;
    if (handed) {
        self->_queue.clear();
        co_return Role::handedOver;
    }
    // Nobody answers: no socket, or one left by a crashed instance.
    QLocalServer::removeServer(self->_serverName);
    if (!self->_server->listen(self->_serverName))
        Log::warning(QStringLiteral("[IncomingLinks] Not listening for later launches: ") +
                     self->_server->errorString());
    co_return Role::listening;
}

QCoro::Task<bool> IncomingLinks::handOver(QString serverName, QList<QUrl> links, std::chrono::milliseconds timeout)
{
    QLocalSocket socket;
    auto awaitable = qCoro(socket);
    // A missing or refusing socket fails at once, which QCoro's connect would only see at its time-out.
    socket.connectToServer(serverName);
    if (socket.state() == QLocalSocket::ConnectingState) {
        const bool connected = co_await awaitable.waitForConnected(timeout);
        if (!connected)
            co_return false;
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        co_return false;
    socket.write(encode(links));
    // Once written the links are the kernel's to pass on; closing does not drop them.
    while (socket.bytesToWrite() > 0) {
        const std::optional<qint64> written = co_await awaitable.waitForBytesWritten(timeout);
        if (!written)
            break;
    }
    socket.disconnectFromServer();
    co_return true;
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

// A handover is read whole, up to its largest size, and taken or refused when the sender closes.
void IncomingLinks::_receive(QLocalSocket* socket)
{
    struct Received {
        QByteArray message;
        bool refused = false;
        std::stop_source deadline;
    };
    const auto received = std::make_shared<Received>();
    const qsizetype largest = _limits.links * (_limits.linkBytes + 1);
    const auto refuse = [this, socket, received](const QString& reason) {
        received->refused = true;
        received->deadline.request_stop();
        Log::warning(QStringLiteral("[IncomingLinks] Handover refused: ") + reason);
        socket->abort();
        Q_EMIT handoverRefused();
    };
    // False once refused.
    const auto take = [socket, received, largest, refuse] {
        if (received->refused)
            return false;
        received->message += socket->read(largest + 1 - received->message.size());
        if (received->message.size() > largest)
            refuse(QStringLiteral("more than %1 bytes").arg(largest));
        return !received->refused;
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    // A later launch sends at once and closes: a connection that keeps quiet holds nothing for long.
    spawnDetached(_expire(_sleeper, _limits.handover, received->deadline.get_token(),
                          [socket = QPointer<QLocalSocket>(socket), refuse] {
                              if (socket)
                                  refuse(QStringLiteral("not sent in time"));
                          }),
                  QStringLiteral("IncomingLinks handover deadline"));
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, received, take, refuse] {
        received->deadline.request_stop();
        socket->deleteLater();
        if (!take())
            return;
        QString refusal;
        const std::optional<QList<QUrl>> links = decode(received->message, _limits, &refusal);
        if (!links) {
            refuse(refusal);
            return;
        }
        _deliver(*links);
        Q_EMIT handoverTaken();
    });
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
