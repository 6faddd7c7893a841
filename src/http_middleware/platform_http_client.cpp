#include "http_middleware/platform_http_client.h"

#include "http_middleware/reply_reader.h"
#include "http_middleware/transport_error.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <stdexcept>

namespace qb {

namespace {

// A line break in a header would let the text end the header block and write its own.
void refuseLineBreaks(const QString& text)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0)))
        throw std::invalid_argument("HTTP header with a line break");
}

QNetworkRequest toNetworkRequest(const HttpRequest& request)
{
    QNetworkRequest out(request.url);
    for (const auto& [name, value] : request.headers) {
        refuseLineBreaks(name);
        refuseLineBreaks(value);
        out.setRawHeader(name.toLatin1(), value.toUtf8());
    }
    if (!request.persistentConnection)
        out.setRawHeader("Connection", "close");
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.followRedirects
                                                                   ? QNetworkRequest::SameOriginRedirectPolicy
                                                                   : QNetworkRequest::ManualRedirectPolicy);
    out.setMaximumRedirectsAllowed(request.maxRedirects);
    out.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    out.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return out;
}

} // namespace

PlatformHttpClient::PlatformHttpClient() : _manager(std::make_unique<QNetworkAccessManager>())
{
    _manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

PlatformHttpClient::~PlatformHttpClient() = default;

QCoro::Task<StreamedResponse> PlatformHttpClient::send(HttpRequest request)
{
    if (_closed)
        throw TransportError(QStringLiteral("Client is already closed"), request.url);
    if (request.abortTrigger && request.abortTrigger->fired())
        throw TransportError(QStringLiteral("Request aborted"), request.url);
    QNetworkReply* reply = _dispatch(request);
    // From here on the reader holds everything; the client may go away meanwhile.
    co_return co_await ReplyReader::read(reply, std::move(request));
}

QNetworkReply* PlatformHttpClient::_dispatch(const HttpRequest& request)
{
    const QNetworkRequest networkRequest = toNetworkRequest(request);
    if (request.method == QLatin1String("HEAD"))
        return _manager->head(networkRequest);
    if (request.method == QLatin1String("GET") && request.body.isEmpty())
        return _manager->get(networkRequest);
    // Any other method, with its body: DELETE with a body included.
    return _manager->sendCustomRequest(networkRequest, request.method.toLatin1(), request.body);
}

} // namespace qb
