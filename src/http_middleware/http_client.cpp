/*
 * Turns the verb helpers into an `HttpRequest`, passes it to the virtual `send` and reads the
 * answer's body to its end. The helpers are plain functions that return the task of `readWhole`,
 * so `send` is called at once, before the caller awaits anything.
 */
#include "http_middleware/http_client.h"

namespace qb {

namespace {

// Takes the task by value, so the coroutine's frame owns it until the body is read. A failure of
// the send or of the body read reaches whoever awaits this task.
QCoro::Task<CachedResponse> readWhole(QCoro::Task<StreamedResponse> sending)
{
    StreamedResponse response = co_await std::move(sending);
    co_return co_await CachedResponse::fromStreamedResponse(std::move(response));
}

} // namespace

QCoro::Task<CachedResponse> HttpClient::_sendBuffered(QString method, QUrl url, QByteArray body, HttpHeaders headers)
{
    // Not a coroutine: `this` is used only to start the send.
    return readWhole(send(HttpRequest{
        .method = std::move(method), .url = std::move(url), .headers = std::move(headers), .body = std::move(body)}));
}

QCoro::Task<CachedResponse> HttpClient::get(QUrl url, HttpHeaders headers)
{
    return _sendBuffered(QStringLiteral("GET"), std::move(url), {}, std::move(headers));
}

QCoro::Task<CachedResponse> HttpClient::post(QUrl url, QByteArray body, HttpHeaders headers)
{
    return _sendBuffered(QStringLiteral("POST"), std::move(url), std::move(body), std::move(headers));
}

QCoro::Task<CachedResponse> HttpClient::put(QUrl url, QByteArray body, HttpHeaders headers)
{
    return _sendBuffered(QStringLiteral("PUT"), std::move(url), std::move(body), std::move(headers));
}

QCoro::Task<CachedResponse> HttpClient::patch(QUrl url, QByteArray body, HttpHeaders headers)
{
    return _sendBuffered(QStringLiteral("PATCH"), std::move(url), std::move(body), std::move(headers));
}

QCoro::Task<CachedResponse> HttpClient::deleteResource(QUrl url, QByteArray body, HttpHeaders headers)
{
    return _sendBuffered(QStringLiteral("DELETE"), std::move(url), std::move(body), std::move(headers));
}

} // namespace qb
