/*
 * Tells web addresses from all others; QUrl keeps schemes in lower case, so "HTTPS" matches too.
 */
#include "core/utils/web_address.h"

namespace qb {

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace qb
