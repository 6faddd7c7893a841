#include "platform/channels/channel_error.h"

namespace qb {

ChannelError::ChannelError(QString code, QString message, QVariant details)
    : _code(std::move(code)), _message(std::move(message)), _details(std::move(details))
{
}

QString ChannelError::toString() const
{
    const QString null = QStringLiteral("null");
    return QStringLiteral("ChannelError(%1, %2, %3)")
        .arg(_code, _message.isNull() ? null : _message, _details.isValid() ? _details.toString() : null);
}

} // namespace qb
