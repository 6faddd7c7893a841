#pragma once

#include "json/app_exception.h"

namespace qb {

// The preferences file could not be read or written.
class PreferencesError : public AppException {
public:
    explicit PreferencesError(QString message) : _message(std::move(message)) {}

    const QString& message() const { return _message; }
    QString toString() const override;

private:
    QString _message;
};

} // namespace qb
