#include "http_middleware/timeout_error.h"

#include "core/utils/errors/response_exceptions.h"

namespace qb {

TimeoutError::TimeoutError(QString message_, std::chrono::milliseconds limit_)
    : message(std::move(message_)), limit(limit_)
{
}

QString TimeoutError::toString() const
{
    return QStringLiteral("TimeoutError after %1: %2").arg(formatDurationClock(limit), message);
}

} // namespace qb
