/*
 * Puts a check on the scheme in front of `launch`, which the platform's own class carries out.
 */
#include "platform/url_opener.h"

#include "core/utils/logging/log.h"
#include "platform/desktop_url_opener.h"

namespace qb {

bool UrlOpener::isAllowed(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto"));
}

QCoro::Task<bool> UrlOpener::open(QUrl url)
{
    if (!isAllowed(url)) {
        // Logged before the false answer, as the caller learns no reason.
        Log::warning(QStringLiteral("[UrlOpener] Not opening a link with the scheme \"%1\" on the host \"%2\"")
                         .arg(url.scheme(), url.host()));
        co_return false;
    }
    co_return co_await launch(std::move(url));
}

UrlOpener& UrlOpener::fallback()
{
    static DesktopUrlOpener opener;
    return opener;
}

} // namespace qb
