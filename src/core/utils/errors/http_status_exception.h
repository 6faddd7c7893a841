#pragma once

#include "json/app_exception.h"

#include <QUrl>

namespace qb {

// An answer outside 2xx that is not a problem-details body of the back end.
class HttpStatusException : public AppException {
public:
    HttpStatusException(int status, QString method, QString body, QUrl url);

    int status;
    QString method;
    QString body;
    QUrl url;

    // "HTTP <status> for <METHOD> <url>"
    QString message() const;
    QString toString() const override;
};

} // namespace qb
