#include "http_middleware/redirect_error.h"

#include "http_middleware/url_text.h"

namespace qb {

RedirectError::RedirectError(QString message_, QUrl url_) : message(std::move(message_)), url(std::move(url_))
{
}

QString RedirectError::toString() const
{
    return QStringLiteral("RedirectError: %1, uri=%2").arg(message, urlWithoutCredentials(url));
}

} // namespace qb
