#include "core/utils/errors/http_status_exception.h"

namespace qb {

HttpStatusException::HttpStatusException(int status_, QString method_, QString body_, QUrl url_)
    : status(status_), method(std::move(method_)), body(std::move(body_)), url(std::move(url_))
{
}

QString HttpStatusException::message() const
{
    return QStringLiteral("HTTP %1 for %2 %3").arg(QString::number(status), method, url.toString());
}

QString HttpStatusException::toString() const
{
    return body.isEmpty() ? message() : message() + QLatin1Char('\n') + body;
}

} // namespace qb
