#pragma once

#include "json/app_exception.h"

#include <QUrl>
#include <exception>

namespace qb {

// A request that got no HTTP answer: refused, reset or broken connections, DNS and TLS failures,
// an aborted reply, a closed client. An answer with any status is never one.
class TransportError : public AppException {
public:
    TransportError(QString message, QUrl url);

    QString message;
    QUrl url;

    // "TransportError: <message>, uri=<url without user info, query and fragment>" (no uri part when empty)
    QString toString() const override;
};

// A transport failure or a time-out: what the retry repeats and the circuit breaker counts.
bool isTransportOrTimeout(const std::exception_ptr& error);

} // namespace qb
