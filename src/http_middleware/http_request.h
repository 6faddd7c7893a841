#pragma once

#include "http_middleware/abort_trigger.h"
#include "http_middleware/http_headers.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

namespace qb {

// A fully buffered HTTP request: every request of the system is one.
struct HttpRequest {
    QString method = {};
    QUrl url = {};
    HttpHeaders headers = {};
    QByteArray body = {};
    // Redirects are followed only within the request's origin, at most this many.
    bool followRedirects = true;
    int maxRedirects = 5;
    bool persistentConnection = true;
    // Set by the time-out step; the inner client aborts the request when it fires. Copies of a
    // request made for retries and background runs start without one.
    std::shared_ptr<AbortTrigger> abortTrigger = {};
};

} // namespace qb
