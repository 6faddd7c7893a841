#include "http_middleware/watch_event.h"

namespace qb {

QString WatchEvent::toString() const
{
    return QStringLiteral("WatchEvent(status: %1, source: WatchSource.%2)")
        .arg(QString::number(response.statusCode), toName(source));
}

} // namespace qb
