#include "http_middleware/cached_response.h"

#include <QStringList>

namespace qb {

QString CachedResponse::toString() const
{
    return QStringLiteral("CachedResponse(status: %1, size: %2 bytes, headers: %3)")
        .arg(statusCode)
        .arg(body.size())
        .arg(headers.names().join(QStringLiteral(", ")));
}

} // namespace qb
