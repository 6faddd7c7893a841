#pragma once

#include "json/app_exception.h"

namespace qb {

// Nothing handles calls at the other end of the channel: no native host is there.
class MissingChannelHandler : public AppException {
public:
    MissingChannelHandler(QString channel, QString method);

    const QString& channel() const { return _channel; }
    const QString& method() const { return _method; }

    // "MissingChannelHandler: nothing handles "attach" on app.quillbay/window"
    QString toString() const override;

private:
    QString _channel;
    QString _method;
};

} // namespace qb
