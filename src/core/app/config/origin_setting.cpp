/*
 * Accepts a setting as an origin only after a strict parse and a check of each part of the URL,
 * then reduces it to scheme, host and port.
 */
#include "core/app/config/origin_setting.h"

#include <QHostAddress>

namespace qb {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only IP literals parse here; any other name gives a null address, and no lookup is made.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QUrl> parseOrigin(const QString& value, bool bareHost)
{
    const QString text = bareHost && !value.contains(QLatin1String("://")) ? QStringLiteral("https://") + value : value;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return std::nullopt;
    const bool secure = url.scheme() == QLatin1String("https");
    if (!secure && !(url.scheme() == QLatin1String("http") && isLoopbackHost(url.host())))
        return std::nullopt;
    // Drops a lone "/", so both spellings of an origin give equal URLs.
    return url.adjusted(QUrl::RemovePath);
}

} // namespace qb
