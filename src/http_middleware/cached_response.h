#pragma once

#include "http_middleware/http_headers.h"
#include "http_middleware/http_request.h"

#include <QByteArray>
#include <QCoroTask>
#include <optional>

namespace qb {

struct StreamedResponse;

// A response held whole in memory: what the de-duplication and response-store middlewares share
// and what the network cache persists.
struct CachedResponse {
    int statusCode = 0;
    QByteArray body;
    HttpHeaders headers;
    std::optional<QString> reasonPhrase;
    std::optional<qint64> contentLength;
    bool isRedirect = false;
    bool persistentConnection = true;

    // Reads the whole body; the other values are taken as they are.
    [[nodiscard]] static QCoro::Task<CachedResponse> fromStreamedResponse(StreamedResponse response);
    // A new streamed response on each call, answering `request`: the stored bytes as one chunk, and
    // the content length of those bytes (the stored one is not used).
    StreamedResponse toStreamedResponse(HttpRequest request) const;
    // As a reader of toStreamedResponse's answer holds it whole: the content length is that of the bytes.
    CachedResponse served() const;

    // The charset the Content-Type header names, without quotes; none when it names none.
    std::optional<QString> charset() const;

    // "CachedResponse(status: <status>, size: <n> bytes, headers: <names>)"
    QString toString() const;

    bool operator==(const CachedResponse&) const = default;
};

} // namespace qb
