#include "core/data/sources/remote/unsafe_url_exception.h"

#include "http_middleware/url_text.h"

namespace qb {

UnsafeUrlException::UnsafeUrlException(QString reason_, QUrl url_) : reason(std::move(reason_)), url(std::move(url_))
{
}

QString UnsafeUrlException::toString() const
{
    return QStringLiteral("UnsafeUrlException: %1: %2").arg(reason, urlWithoutCredentials(url));
}

} // namespace qb
