#include "support/http/test_http_server.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <stdexcept>

namespace qb {

namespace {

QString methodName(QHttpServerRequest::Method method)
{
    return QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

} // namespace

QByteArray TestHttpServer::Received::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

TestHttpServer::TestHttpServer() : _server(std::make_unique<QHttpServer>())
{
    _server->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        Received received{methodName(request.method()), request.url().path(), request.url().query(QUrl::FullyEncoded),
                          request.headers(), request.body()};
        _received.append(received);
        const auto handler = _handlers.constFind(received.path);
        const Reply reply =
            handler == _handlers.cend() ? Reply{.status = 404, .body = "Not Found"} : (*handler)(received);
        const auto status = QHttpServerResponder::StatusCode(reply.status);
        // One request per connection: QHttpServer 6.4 now and then leaves a second request on a
        // kept-alive connection unanswered (a followed redirect, say).
        if (reply.location.isEmpty())
            responder.write(reply.body, {{"Content-Type", reply.contentType}, {"Connection", "close"}}, status);
        else
            responder.write(
                reply.body,
                {{"Content-Type", reply.contentType}, {"Location", reply.location}, {"Connection", "close"}}, status);
    });
    // Loopback only: QHttpServer listens on every interface unless told otherwise.
    _port = _server->listen(QHostAddress::LocalHost, 0);
    if (_port == 0)
        throw std::runtime_error("TestHttpServer: cannot listen on 127.0.0.1");
}

TestHttpServer::~TestHttpServer() = default;

QUrl TestHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path));
}

} // namespace qb
