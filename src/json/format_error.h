#pragma once

#include "json/app_exception.h"

namespace qb {

// Text that does not have the expected form (a date, a media kind, …).
class FormatError : public AppException {
public:
    explicit FormatError(QString message) : _message(std::move(message)) {}

    const QString& message() const { return _message; }
    QString toString() const override { return QStringLiteral("FormatError: ") + _message; }

private:
    QString _message;
};

} // namespace qb
