/*
 * Passes the URL to QDesktopServices and returns its answer without suspending.
 */
#include "platform/desktop_url_opener.h"

#include <QDesktopServices>

namespace qb {

QCoro::Task<bool> DesktopUrlOpener::launch(QUrl url)
{
    co_return QDesktopServices::openUrl(url);
}

} // namespace qb
