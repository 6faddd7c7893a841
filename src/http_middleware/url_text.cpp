#include "http_middleware/url_text.h"

namespace qb {

QString urlWithoutCredentials(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

} // namespace qb
