/*
 * Builds a mailto link from the configured address and returns the opener's answer; without an
 * address it logs a warning and opens nothing.
 */
#include "core/app/config/support_mail.h"

#include "core/app/config/app_config.h"
#include "core/utils/logging/log.h"
#include "platform/url_opener.h"

namespace qb {

QCoro::Task<bool> openSupportMail()
{
    const QString address = AppConfig::current().supportEmail;
    if (address.isEmpty()) {
        Log::warning(QStringLiteral("[openSupportMail] No support address is configured"));
        co_return false;
    }
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    // The address is the path and no host is set, so it follows "mailto:" without slashes.
    mail.setPath(address);
    co_return co_await UrlOpener::current().open(mail);
}

} // namespace qb
