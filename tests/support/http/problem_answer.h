#pragma once

#include "http_middleware/http_request.h"

#include <QByteArray>
#include <QString>

namespace qb {

// A problem-details body as the back end writes it, with "d" as its detail.
inline QByteArray problem(int status, const char* code)
{
    return QStringLiteral(R"({"type": "about:blank", "status": %1, "code": "%2", "detail": "d"})")
        .arg(status)
        .arg(QLatin1String(code))
        .toUtf8();
}

// The request's Authorization header; empty when it has none.
inline QString authorization(const HttpRequest& request)
{
    return request.headers.value(u"Authorization").value_or(QString());
}

} // namespace qb
