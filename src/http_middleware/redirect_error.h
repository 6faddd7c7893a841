#pragma once

#include "json/app_exception.h"

#include <QUrl>

namespace qb {

// A redirect the client refused to follow: to another origin, or one too many. Neither retried
// nor counted against the origin, since sending again meets the same redirect.
class RedirectError : public AppException {
public:
    RedirectError(QString message, QUrl url);

    QString message;
    QUrl url;

    // "RedirectError: <message>, uri=<url without user info, query and fragment>"
    QString toString() const override;
};

} // namespace qb
