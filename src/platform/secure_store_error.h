#pragma once

#include "json/app_exception.h"

namespace qb {

// The platform's secure store failed or is not there (no Secret Service answering, access refused).
class SecureStoreError : public AppException {
public:
    explicit SecureStoreError(QString message) : _message(std::move(message)) {}

    const QString& message() const { return _message; }
    // "SecureStoreError: <message>"
    QString toString() const override { return QStringLiteral("SecureStoreError: ") + _message; }

private:
    QString _message;
};

} // namespace qb
