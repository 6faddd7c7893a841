#pragma once

#include "http_middleware/cached_response.h"
#include "http_middleware/http_request.h"
#include "http_middleware/streamed_response.h"

#include <QCoroTask>

namespace qb {

// Sends HTTP requests. Every answer that has an HTTP status is a response, whatever the status; only
// a request without one fails (TransportError, RedirectError).
class HttpClient {
public:
    virtual ~HttpClient() = default;

    [[nodiscard]] virtual QCoro::Task<StreamedResponse> send(HttpRequest request) = 0;
    // Later requests fail with a TransportError; requests in flight finish.
    virtual void close() = 0;

    // Buffered requests whose whole answer is read.
    [[nodiscard]] QCoro::Task<CachedResponse> get(QUrl url, HttpHeaders headers = {});
    [[nodiscard]] QCoro::Task<CachedResponse> post(QUrl url, QByteArray body = {}, HttpHeaders headers = {});
    [[nodiscard]] QCoro::Task<CachedResponse> put(QUrl url, QByteArray body = {}, HttpHeaders headers = {});
    [[nodiscard]] QCoro::Task<CachedResponse> patch(QUrl url, QByteArray body = {}, HttpHeaders headers = {});
    [[nodiscard]] QCoro::Task<CachedResponse> deleteResource(QUrl url, QByteArray body = {}, HttpHeaders headers = {});

private:
    [[nodiscard]] QCoro::Task<CachedResponse> _sendBuffered(QString method, QUrl url, QByteArray body,
                                                            HttpHeaders headers);
};

} // namespace qb
