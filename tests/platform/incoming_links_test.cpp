#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "platform/file_lock.h"
#include "platform/incoming_links.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/stream_reader.h"
#include "support/wait_until.h"

#include <QCoroLocalSocket>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Role = IncomingLinks::Role;

QUrl link(const char* text)
{
    return QUrl(QString::fromLatin1(text));
}

// Waits for one emission of `signal`; made before whatever emits it.
QCoro::Task<> signalled(IncomingLinks* links, void (IncomingLinks::*signal)())
{
    co_await qCoro(links, signal);
}

// Sends `message` as a later launch would, but unchecked.
QCoro::Task<> sendRaw(QString serverName, QByteArray message)
{
    QLocalSocket socket;
    auto awaitable = qCoro(socket);
    const bool connected = co_await awaitable.connectToServer(serverName);
    EXPECT_TRUE(connected);
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        const std::optional<qint64> written = co_await awaitable.waitForBytesWritten(5s);
        if (!written)
            break;
    }
    socket.disconnectFromServer();
}

// A socket file nobody listens on, as a crashed instance leaves it.
void leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

class IncomingLinksTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("links"));
    LogCapture log;
};

TEST(IncomingLinksArguments, TheLinksArePositionalArgumentsButNotOptionValues)
{
    const QStringList arguments{QStringLiteral("quillbay"),
                                QStringLiteral("--config"),
                                QStringLiteral("quillbay://invite/Config-Value"),
                                QStringLiteral("quillbay://invite/AbC-123"),
                                QStringLiteral("--no-window-host"),
                                QStringLiteral("--config=quillbay://i/x"),
                                QStringLiteral("not a link"),
                                QStringLiteral("relative/path"),
                                QStringLiteral("https://quillbay.example/i/AbC-123")};
    LogCapture log;
    EXPECT_EQ(IncomingLinks::linksAmong(arguments, {QStringLiteral("--config")}),
              (QList<QUrl>{link("quillbay://invite/AbC-123"), link("https://quillbay.example/i/AbC-123")}));
    // Never the arguments themselves.
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("[IncomingLinks] 2 argument(s) ignored: not a link, or more than 16 links")});

    QStringList many{QStringLiteral("quillbay")};
    for (int i = 0; i < 17; ++i)
        many.append(QStringLiteral("quillbay://i/%1").arg(i));
    many.append(QStringLiteral("quillbay://i/") + QString(2048, QLatin1Char('a')));
    EXPECT_EQ(IncomingLinks::linksAmong(many, {}).size(), 16);
}

// The first launch streams its own links and listens; a later one hands its links over and is done,
// and they arrive at the running one.
TEST_F(IncomingLinksTest, ALaterLaunchHandsItsLinksToTheRunningOne)
{
    IncomingLinks running(name, {link("quillbay://invite/First")});
    EXPECT_EQ(awaitTask(running.claim()), Role::listening);
    StreamReader<QUrl> reader(running.stream());
    EXPECT_EQ(reader.seen().items, QList<QUrl>{link("quillbay://invite/First")});

    // Reachable by this user only.
    const QFileInfo socket(running.socketPath());
    ASSERT_TRUE(socket.exists());
    EXPECT_EQ(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    IncomingLinks later(name, {link("quillbay://invite/AbC-123"), link("https://quillbay.example/i/Two")});
    auto taken = signalled(&running, &IncomingLinks::handoverTaken);
    EXPECT_EQ(awaitTask(later.claim()), Role::handedOver);
    awaitTask(std::move(taken));
    EXPECT_EQ(reader.seen().items, (QList<QUrl>{link("quillbay://invite/First"), link("quillbay://invite/AbC-123"),
                                                link("https://quillbay.example/i/Two")}));
    EXPECT_TRUE(later.socketPath().isEmpty());
    EXPECT_FALSE(reader.seen().ended);
}

// Each bad handover is refused whole and logged without its content; the next good one still arrives.
TEST_F(IncomingLinksTest, ARefusedHandoverLeavesTheServiceListening)
{
    IncomingLinks running(name, {});
    ASSERT_EQ(awaitTask(running.claim()), Role::listening);
    StreamReader<QUrl> reader(running.stream());

    QByteArray tooMany;
    for (int i = 0; i < 17; ++i)
        tooMany += "quillbay://i/" + QByteArray::number(i) + '\n';
    const struct {
        QByteArray message;
        const char* reason;
    } cases[] = {
        {tooMany + '\n', "more than 16 links"},
        {"quillbay://i/" + QByteArray(2036, 'a') + "\n\n", "a link longer than 2048 bytes"},
        {QByteArray(16 * 2049 + 2, 'a'), "more than 32785 bytes"},
        {"quillbay://i/AbC-123", "it is cut short"},
        {"quillbay://i/AbC-123\nquillbay://i/AbC", "it is cut short"},
        {"quillbay://i/AbC 123\n\n", "not a valid link"},
        {"relative/path\n\n", "not a valid link"},
        {"quillbay://i/\xff\n\n", "not a valid link"},
        {"quillbay://i/ok\n \n\n", "not a valid link"},
    };
    for (const auto& c : cases) {
        log.clear();
        auto refused = signalled(&running, &IncomingLinks::handoverRefused);
        awaitTask(sendRaw(name, c.message));
        awaitTask(std::move(refused));
        EXPECT_EQ(log.lines(LogLevel::warning),
                  QStringList{QStringLiteral("[IncomingLinks] Handover refused: ") + QLatin1String(c.reason)})
            << c.reason;
    }
    EXPECT_TRUE(reader.seen().items.isEmpty());

    auto taken = signalled(&running, &IncomingLinks::handoverTaken);
    EXPECT_TRUE(awaitTask(IncomingLinks::handOver(name, {link("quillbay://invite/AbC-123")})));
    awaitTask(std::move(taken));
    EXPECT_EQ(reader.seen().items, QList<QUrl>{link("quillbay://invite/AbC-123")});
}

// A crashed instance's socket is taken over; a stream left waiting when the service goes ends nothing
// and can still be dropped.
TEST_F(IncomingLinksTest, AStaleSocketIsReplaced)
{
    leaveStaleSocket(name);
    auto running = std::make_unique<IncomingLinks>(name, QList<QUrl>{});
    EXPECT_EQ(awaitTask(running->claim()), Role::listening);
    EXPECT_EQ(running->socketPath(), name);

    auto taken = signalled(running.get(), &IncomingLinks::handoverTaken);
    EXPECT_TRUE(awaitTask(IncomingLinks::handOver(name, {link("quillbay://i/Later")})));
    awaitTask(std::move(taken));

    StreamReader<QUrl> reader(running->stream());
    EXPECT_EQ(reader.seen().items, QList<QUrl>{link("quillbay://i/Later")});
    running.reset();
    EXPECT_FALSE(reader.seen().ended);
}

// Connections that never send (or stop halfway) hold nothing past the handover's deadline, however many.
TEST_F(IncomingLinksTest, AConnectionThatKeepsQuietIsClosedAtTheDeadline)
{
    FakeTime time;
    IncomingLinks running(name, {});
    EXPECT_EQ(awaitTask(running.claim()), Role::listening);
    std::vector<std::unique_ptr<QLocalSocket>> quiet;
    for (int i = 0; i < 20; ++i) {
        quiet.push_back(std::make_unique<QLocalSocket>());
        quiet.back()->connectToServer(name);
        ASSERT_TRUE(quiet.back()->waitForConnected(5000));
    }
    quiet.back()->write("quillbay://i/Half");
    quiet.back()->flush();
    const auto open = [&quiet] {
        return std::count_if(quiet.begin(), quiet.end(),
                             [](const auto& socket) { return socket->state() == QLocalSocket::ConnectedState; });
    };
    waitUntil([&] { return time.pendingSleepers() == 20; });

    time.advance(IncomingLinkLimits{}.handover - 1ms);
    EXPECT_EQ(open(), 20);
    time.advance(1ms);
    waitUntil([&] { return open() == 0; });
    EXPECT_EQ(log.lines(LogLevel::warning).count(QStringLiteral("[IncomingLinks] Handover refused: not sent in time")),
              20);
    EXPECT_EQ(time.pendingSleepers(), 0);

    // A whole handover disarms its deadline.
    auto taken = signalled(&running, &IncomingLinks::handoverTaken);
    auto handing = IncomingLinks::handOver(name, {link("quillbay://i/Later")});
    EXPECT_TRUE(awaitTask(std::move(handing)));
    awaitTask(std::move(taken));
    EXPECT_EQ(time.pendingSleepers(), 0);
}

// An ending instance takes no more links, whether a launch comes after its stop began or its handover was
// on its way then: the launch waits until the instance has ended (and let go of its files), then listens
// itself, with its own links.
TEST_F(IncomingLinksTest, ALaterLaunchWaitsForAnEndingInstanceThenListensWithItsOwnLinks)
{
    FakeTime time;
    auto running = std::make_unique<IncomingLinks>(name, QList<QUrl>{});
    ASSERT_EQ(awaitTask(running->claim()), Role::listening);
    StreamReader<QUrl> reader(running->stream());

    // Half a handover, the rest after the stop began.
    QLocalSocket underway;
    underway.connectToServer(name);
    ASSERT_TRUE(underway.waitForConnected(5000));
    underway.write("quillbay://i/Underway\n");
    underway.flush();
    waitUntil([&] { return time.pendingSleepers() == 1; });

    running->stopTaking();
    underway.write("\n");
    underway.flush();
    waitUntil([&] { return underway.bytesAvailable() > 0; });
    EXPECT_EQ(underway.readAll(), QByteArray("."));

    IncomingLinks later(name, {link("quillbay://invite/AbC-123")});
    QCoro::Task<Role> claiming = later.claim();
    waitUntil([&] {
        return log.lines().contains(
            QStringLiteral("[IncomingLinks] The running instance is ending; starting once it has"));
    });
    EXPECT_FALSE(claiming.isReady());
    EXPECT_EQ(underway.state(), QLocalSocket::ConnectedState);
    EXPECT_TRUE(reader.seen().items.isEmpty());

    running.reset();
    EXPECT_EQ(awaitTask(std::move(claiming)), Role::listening);
    EXPECT_EQ(later.socketPath(), name);
    StreamReader<QUrl> laterReader(later.stream());
    EXPECT_EQ(laterReader.seen().items, QList<QUrl>{link("quillbay://invite/AbC-123")});
    waitUntil([&] { return underway.state() == QLocalSocket::UnconnectedState; });
}

// Only the holder of the lock beside the socket listens there. While another holds it and nobody answers
// (an instance that could not listen), a launch asks again for a while, then starts without a socket of its
// own, with its links; where no lock can be had at all, it listens all the same.
TEST_F(IncomingLinksTest, OnlyTheHolderOfTheLockListens)
{
    FakeTime time;
    const QString lockPath = name + QStringLiteral(".lock");
    {
        FileLock holder(lockPath);
        ASSERT_EQ(holder.tryLock(), FileLock::Outcome::taken);
        IncomingLinks later(name, {link("quillbay://invite/AbC-123")});
        QCoro::Task<Role> claiming = later.claim();
        waitUntil([&] { return time.pendingSleepers() == 1; });
        time.advance(IncomingLinkLimits{}.handover - IncomingLinkLimits{}.claimRetry);
        EXPECT_FALSE(claiming.isReady());
        time.advance(2 * IncomingLinkLimits{}.claimRetry);
        EXPECT_EQ(awaitTask(std::move(claiming)), Role::listening);
        EXPECT_TRUE(later.socketPath().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(name));
        EXPECT_EQ(log.lines(LogLevel::warning),
                  QStringList{QStringLiteral("[IncomingLinks] Not listening for later launches: another instance "
                                             "holds ") +
                              lockPath});
        StreamReader<QUrl> reader(later.stream());
        EXPECT_EQ(reader.seen().items, QList<QUrl>{link("quillbay://invite/AbC-123")});
    }
    log.clear();
    ASSERT_TRUE(QFile::remove(lockPath));
    ASSERT_TRUE(QDir().mkpath(lockPath));
    IncomingLinks first(name, {});
    EXPECT_EQ(awaitTask(first.claim()), Role::listening);
    EXPECT_EQ(first.socketPath(), name);
    EXPECT_EQ(
        log.lines(LogLevel::warning),
        QStringList{QStringLiteral("[IncomingLinks] Listening without a lock: %1: Is a directory").arg(lockPath)});
}

// What a launch makes of an instance that does not answer: one that closes without a word and listens no
// more went as the links came, and the launch starts; one that keeps quiet is busy, and will read them. It
// is waited for past its own deadline for the handover, by which one of the previous version has closed.
TEST_F(IncomingLinksTest, AHandoverWithoutAnAnswer)
{
    const struct {
        const char* name;
        bool closes;
        bool handed;
    } cases[] = {
        {"closed", true, false},
        {"quiet", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        QLocalServer other;
        ASSERT_TRUE(other.listen(name));
        QObject::connect(&other, &QLocalServer::newConnection, [&other, closes = c.closes] {
            QLocalSocket* socket = other.nextPendingConnection();
            if (!closes)
                return;
            other.close();
            socket->abort();
        });
        QCoro::Task<bool> handing = IncomingLinks::handOver(name, {link("quillbay://i/Later")});
        waitUntil([&] { return time.pendingSleepers() == 1 || handing.isReady(); });
        time.advance(IncomingLinkLimits{}.handover);
        EXPECT_EQ(handing.isReady(), c.closes);
        time.advance(IncomingLinkLimits{}.handover);
        EXPECT_EQ(awaitTask(std::move(handing)), c.handed);
        EXPECT_EQ(time.pendingSleepers(), 0);
    }
}

// An instance of the previous version: it reads a handover up to the sender's close, and takes it when it
// is whole lines of links; it answers nothing, and closes a connection that has not ended within its
// deadline, refusing what came.
class PreviousInstance {
public:
    explicit PreviousInstance(const QString& name)
    {
        EXPECT_TRUE(_server.listen(name));
        QObject::connect(&_server, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* socket = _server.nextPendingConnection())
                _receive(socket);
        });
    }

    QList<QUrl> links;
    int connections = 0;
    int refused = 0;

private:
    struct Received {
        QByteArray message;
        bool refused = false;
        std::stop_source deadline;
    };

    void _receive(QLocalSocket* socket)
    {
        ++connections;
        const auto received = std::make_shared<Received>();
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, received] {
            received->deadline.request_stop();
            socket->deleteLater();
            if (received->refused)
                return;
            received->message += socket->readAll();
            QList<QUrl> taken;
            const QByteArray& message = received->message;
            for (const QByteArray& line : message.isEmpty() ? QList<QByteArray>() : message.chopped(1).split('\n'))
                taken.append(QUrl::fromEncoded(line, QUrl::StrictMode));
            const bool whole = message.isEmpty() || message.endsWith('\n');
            if (whole && std::all_of(taken.begin(), taken.end(),
                                     [](const QUrl& link) { return IncomingLinks::acceptable(link, {}); }))
                links.append(taken);
            else
                ++refused;
        });
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [socket, received] { received->message += socket->readAll(); });
        spawnDetached(_refuseLate(socket, received), QStringLiteral("previous instance's deadline"));
    }

    QCoro::Task<> _refuseLate(QPointer<QLocalSocket> socket, std::shared_ptr<Received> received)
    {
        co_await Sleeper::current().sleep(IncomingLinkLimits{}.handover, received->deadline.get_token());
        if (!socket || received->deadline.stop_requested())
            co_return;
        received->refused = true;
        ++refused;
        socket->abort();
    }

    QLocalServer _server;
};

// A launch beside a running instance of the previous version (the package updated while it runs): the
// instance cannot read the handover and closes it unanswered, but it still listens, so it runs, and it is
// handed the links in its own form. The launch ends; the instance keeps its socket.
TEST_F(IncomingLinksTest, ALaunchBesideAnInstanceOfThePreviousVersionHandsItsLinksToIt)
{
    FakeTime time;
    PreviousInstance previous(name);
    IncomingLinks later(name, {link("quillbay://invite/AbC-123"), link("https://quillbay.example/i/Two")});
    QCoro::Task<Role> claiming = later.claim();
    // Its deadline and the launch's wait for an answer.
    waitUntil([&] { return time.pendingSleepers() == 2; });
    time.advance(IncomingLinkLimits{}.handover);
    EXPECT_EQ(awaitTask(std::move(claiming)), Role::handedOver);
    waitUntil([&] { return previous.links.size() == 2; });
    EXPECT_EQ(previous.links, (QList<QUrl>{link("quillbay://invite/AbC-123"), link("https://quillbay.example/i/Two")}));
    EXPECT_EQ(previous.refused, 1);
    EXPECT_TRUE(later.socketPath().isEmpty());
    // The socket is still the previous instance's.
    QLocalSocket probe;
    probe.connectToServer(name);
    ASSERT_TRUE(probe.waitForConnected(5000));
    waitUntil([&] { return previous.connections == 3; });
}

// A launch of the previous version sends its links as lines and closes, hearing nothing: they are taken,
// and a launch without links is no refusal either.
TEST_F(IncomingLinksTest, ALaunchOfThePreviousVersionHandsItsLinksOver)
{
    IncomingLinks running(name, {});
    ASSERT_EQ(awaitTask(running.claim()), Role::listening);
    StreamReader<QUrl> reader(running.stream());
    for (const QByteArray& message :
         {QByteArray("quillbay://invite/AbC-123\nhttps://quillbay.example/i/Two\n"), QByteArray()}) {
        auto taken = signalled(&running, &IncomingLinks::handoverTaken);
        awaitTask(sendRaw(name, message));
        awaitTask(std::move(taken));
    }
    EXPECT_EQ(reader.seen().items,
              (QList<QUrl>{link("quillbay://invite/AbC-123"), link("https://quillbay.example/i/Two")}));
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
}

} // namespace
} // namespace qb
