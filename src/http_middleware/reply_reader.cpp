#include "http_middleware/reply_reader.h"

#include "http_middleware/queued_byte_stream.h"
#include "http_middleware/redirect_error.h"
#include "http_middleware/transport_error.h"
#include "http_middleware/url_text.h"
#include "platform/held_reply.h"

#include <QNetworkReply>

namespace qb {

namespace {

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Failures below the HTTP answer. Statuses also surface as reply errors (404 as
// ContentNotFoundError, 400 as ProtocolInvalidOperationError); those are answers.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolFailure;
}

// Qt's texts can name the full URL; keep its query and user info out of messages.
QString errorText(const QNetworkReply& reply)
{
    return reply.errorString().replace(reply.url().toString(), urlWithoutCredentials(reply.url()));
}

} // namespace

ReplyReader::ReplyReader(QNetworkReply* reply, HttpRequest request) : _reply(reply), _request(std::move(request))
{
}

// The held reply ends with the reader: stopped if it still runs, let go of either way.
ReplyReader::~ReplyReader()
{
    _disconnect();
}

QCoro::Task<StreamedResponse> ReplyReader::read(QNetworkReply* reply, HttpRequest request)
{
    const std::shared_ptr<ReplyReader> reader(new ReplyReader(reply, request));
    const auto body = std::make_shared<QueuedByteStream>([reader] { reader->abort(); });
    reader->_body = body;
    const auto head = reader->_head = SharedResult<StreamedResponse>::create();
    if (request.abortTrigger) {
        request.abortTrigger->onFire([weak = std::weak_ptr<ReplyReader>(reader)] {
            if (const auto alive = weak.lock())
                alive->abort();
        });
    }
    reader->_connect();
    StreamedResponse response = co_await head->wait();
    response.request = std::move(request);
    response.body = body;
    co_return response;
}

void ReplyReader::abort()
{
    if (!_reply.isRunning())
        return;
    _disconnect();
    _reply.end();
    const auto error = std::make_exception_ptr(TransportError(QStringLiteral("Operation canceled"), _request.url));
    if (_head)
        return _failHead(error);
    if (const auto body = _body.lock())
        body->fail(error);
}

void ReplyReader::_disconnect()
{
    for (const auto& connection : std::exchange(_connections, {}))
        QObject::disconnect(connection);
}

void ReplyReader::_connect()
{
    QNetworkReply* reply = _reply.get();
    const std::weak_ptr<ReplyReader> weak = weak_from_this();
    // Each slot holds the reader for its own duration: a waiter resumed inside may drop the last owner.
    const auto slot = [weak](void (ReplyReader::*handler)()) {
        return [weak, handler] {
            if (const auto reader = weak.lock())
                (reader.get()->*handler)();
        };
    };
    _connections = {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, slot(&ReplyReader::_onMetaData)),
        QObject::connect(reply, &QNetworkReply::readyRead, reply, slot(&ReplyReader::_onReadyRead)),
        QObject::connect(reply, &QNetworkReply::finished, reply, slot(&ReplyReader::_onFinished)),
        QObject::connect(reply, &QObject::destroyed, slot(&ReplyReader::_onDestroyed)),
    };
    if (reply->isFinished())
        _onFinished();
}

void ReplyReader::_onMetaData()
{
    if (!_head || !_reply)
        return;
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    // A redirect that Qt follows is not our answer; the target's head comes next.
    if (_request.followRedirects && isRedirectStatus(status.toInt()) && _reply->hasRawHeader("Location") &&
        !_reply->isFinished())
        return;
    _settleHead();
}

void ReplyReader::_onReadyRead()
{
    _onMetaData();
    if (!_reply || !_reply->isOpen())
        return;
    const QByteArray chunk = _reply->readAll();
    // Bytes before our head belong to a redirect being followed.
    if (_head)
        return;
    if (const auto body = _body.lock())
        body->push(chunk);
}

void ReplyReader::_onFinished()
{
    if (!_reply)
        return;
    const QNetworkReply::NetworkError error = _reply->error();
    const bool hasStatus = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const auto body = _body.lock();
    if (_head) {
        if (error == QNetworkReply::InsecureRedirectError)
            return _failHead(std::make_exception_ptr(
                RedirectError(QStringLiteral("Redirect to another origin not followed"), _request.url)));
        if (error == QNetworkReply::TooManyRedirectsError)
            return _failHead(
                std::make_exception_ptr(RedirectError(QStringLiteral("Too many redirects"), _request.url)));
        if (!hasStatus || error == QNetworkReply::OperationCanceledError)
            return _failHead(std::make_exception_ptr(TransportError(errorText(*_reply.get()), _request.url)));
    }
    // Complete the body before the head resumes anyone, so a reader of a finished reply never waits.
    if (body) {
        // An aborted reply is closed: nothing left to read.
        if (const QByteArray rest = _reply->isOpen() ? _reply->readAll() : QByteArray(); !rest.isEmpty())
            body->push(rest);
        if (isTransportFailure(error))
            body->fail(std::make_exception_ptr(TransportError(errorText(*_reply.get()), _request.url)));
        else
            body->finish();
    }
    if (_head)
        _settleHead();
}

void ReplyReader::_onDestroyed()
{
    // The client went away with the reply still ours.
    const auto error = std::make_exception_ptr(TransportError(QStringLiteral("Client closed"), _request.url));
    if (const auto body = _body.lock())
        body->fail(error);
    if (_head)
        _failHead(error);
}

void ReplyReader::_settleHead()
{
    const auto head = std::exchange(_head, nullptr);
    QNetworkReply& reply = *_reply.get();
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    StreamedResponse response;
    response.statusCode = status;
    for (const auto& [name, value] : reply.rawHeaderPairs())
        response.headers.set(QString::fromLatin1(name), QString::fromLatin1(value));
    if (const QVariant reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute); reason.isValid())
        response.reasonPhrase = reason.toString();
    if (const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader); length.isValid())
        response.contentLength = length.toLongLong();
    response.isRedirect = isRedirectStatus(status) && reply.hasRawHeader("Location");
    response.persistentConnection =
        response.headers.value(u"Connection").value_or(QString()).compare(u"close", Qt::CaseInsensitive) != 0;
    head->resolve(std::move(response));
}

void ReplyReader::_failHead(std::exception_ptr error)
{
    if (const auto body = _body.lock())
        body->fail(error);
    std::exchange(_head, nullptr)->fail(std::move(error));
}

} // namespace qb
