#include "http_middleware/middleware_response.h"

namespace qb {

QString MiddlewareResponse::toString() const
{
    return QStringLiteral("MiddlewareResponse(status: %1, hasBackgroundContinuation: %2)")
        .arg(QString::number(response.statusCode),
             backgroundContinuation ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace qb
