#include "features/auth/fakes/fake_browser.h"

#include "features/auth/models/auth_failure.h"

#include <QCoroAbstractSocket>
#include <QTcpSocket>
#include <QUrlQuery>
#include <stdexcept>

namespace qb {

namespace {

using namespace std::chrono_literals;

QCoro::Task<std::unique_ptr<QTcpSocket>> connectTo(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    const QHostAddress loopback(QHostAddress::LocalHost);
    const bool connected = co_await qCoro(*socket).connectToHost(loopback, port, QIODevice::ReadWrite, 5s);
    if (!connected)
        throw std::runtime_error("FakeBrowser: no listener at the page's port");
    co_return socket;
}

FakeBrowser::Answer parseHead(const QByteArray& head)
{
    FakeBrowser::Answer answer;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    answer.status = statusLine.value(1).toInt();
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "location")
            answer.location = value;
        else if (name == "cache-control")
            answer.cacheControl = value;
    }
    return answer;
}

} // namespace

BrowserSignIn::Launch FakeBrowser::launcher()
{
    return [this](QUrl page) { return _open(std::move(page)); };
}

QCoro::Task<bool> FakeBrowser::_open(QUrl page)
{
    pages.append(page);
    if (onOpen)
        onOpen(page);
    if (failure)
        throw AuthFailure(*failure);
    co_return opens;
}

quint16 FakeBrowser::port() const
{
    return quint16(QUrlQuery(pages.last()).queryItemValue(QStringLiteral("port")).toUInt());
}

QByteArray FakeBrowser::state() const
{
    return QUrlQuery(pages.last()).queryItemValue(QStringLiteral("state")).toLatin1();
}

QByteArray FakeBrowser::_request(const QByteArray& query, const Call& call) const
{
    QByteArray target = call.path + "?state=" + call.state.value_or(state());
    if (!query.isEmpty())
        target += '&' + query;
    const QByteArray host = call.host.value_or("127.0.0.1:" + QByteArray::number(port()));
    return call.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
}

QCoro::Task<FakeBrowser::Answer> FakeBrowser::callBack(QByteArray query, Call call) const
{
    const QByteArray request = _request(query, call);
    const std::unique_ptr<QTcpSocket> socket = co_await connectTo(port());
    socket->write(request);
    QByteArray received;
    while (!received.contains("\r\n\r\n")) {
        const QByteArray chunk = co_await qCoro(*socket).readAll(5s);
        if (chunk.isEmpty())
            throw std::runtime_error("FakeBrowser: the listener did not answer");
        received += chunk;
    }
    co_return parseHead(received.left(received.indexOf("\r\n\r\n")));
}

QCoro::Task<> FakeBrowser::callBackAndLeave(QByteArray query) const
{
    const QByteArray request = _request(query, {});
    const std::unique_ptr<QTcpSocket> socket = co_await connectTo(port());
    socket->write(request);
    co_await qCoro(*socket).waitForBytesWritten(5s);
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        co_await qCoro(*socket).waitForDisconnected(5s);
    // The listener reads the close before it serves a request sent after it.
    QCoro::Task<Answer> later = callBack(QByteArray(), Call{.path = "/"});
    co_await std::move(later);
}

} // namespace qb
