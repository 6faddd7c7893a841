#pragma once

#include "http_middleware/http_headers.h"

#include <QByteArray>
#include <optional>

namespace qb {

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

    // "CachedResponse(status: <status>, size: <n> bytes, headers: <names>)"
    QString toString() const;

    bool operator==(const CachedResponse&) const = default;
};

} // namespace qb
