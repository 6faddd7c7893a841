#pragma once

#include "json/app_exception.h"

#include <QVariant>

namespace qb {

// The other end of a channel answered a call with an error.
class ChannelError : public AppException {
public:
    explicit ChannelError(QString code, QString message = {}, QVariant details = {});

    const QString& code() const { return _code; }
    const QString& message() const { return _message; }
    const QVariant& details() const { return _details; }

    // "ChannelError(code, message, details)", with "null" for a missing message or details.
    QString toString() const override;

private:
    QString _code;
    QString _message;
    QVariant _details;
};

} // namespace qb
