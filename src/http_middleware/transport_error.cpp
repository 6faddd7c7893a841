#include "http_middleware/transport_error.h"

#include "core/utils/errors/describe.h"
#include "http_middleware/timeout_error.h"
#include "http_middleware/url_text.h"

namespace qb {

TransportError::TransportError(QString message_, QUrl url_) : message(std::move(message_)), url(std::move(url_))
{
}

QString TransportError::toString() const
{
    if (url.isEmpty())
        return QStringLiteral("TransportError: ") + message;
    return QStringLiteral("TransportError: %1, uri=%2").arg(message, urlWithoutCredentials(url));
}

bool isTransportOrTimeout(const std::exception_ptr& error)
{
    return errorAs<TransportError>(error) || errorAs<TimeoutError>(error);
}

} // namespace qb
