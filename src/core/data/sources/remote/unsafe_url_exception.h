#pragma once

#include "json/app_exception.h"

#include <QUrl>

namespace qb {

// A URL that must not be used: a link from the back end that is not http or https, or an upload
// target that is neither https nor http on a loopback host.
class UnsafeUrlException : public AppException {
public:
    UnsafeUrlException(QString reason, QUrl url);

    QString reason;
    QUrl url;

    // "UnsafeUrlException: <reason>: <url without user info, query and fragment>"
    QString toString() const override;
};

} // namespace qb
