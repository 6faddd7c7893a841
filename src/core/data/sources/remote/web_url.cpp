#include "core/data/sources/remote/web_url.h"

#include "core/data/sources/remote/unsafe_url_exception.h"

#include <QHostAddress>

namespace qb {

namespace {

bool isLoopbackHost(const QString& host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

} // namespace

std::optional<QUrl> webUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!isWebUrl(url))
        return std::nullopt;
    return url;
}

QUrl requireWebUrl(const QString& text)
{
    if (auto url = webUrl(text))
        return *url;
    throw UnsafeUrlException(QStringLiteral("not an http or https link"), QUrl(text));
}

bool isSecureUploadTarget(const QUrl& url)
{
    if (!isWebUrl(url))
        return false;
    return url.scheme() == QLatin1String("https") || isLoopbackHost(url.host());
}

} // namespace qb
