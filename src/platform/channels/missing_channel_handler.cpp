/*
 * Describes an unhandled call by its method and channel.
 */
#include "platform/channels/missing_channel_handler.h"

namespace qb {

MissingChannelHandler::MissingChannelHandler(QString channel, QString method)
    : _channel(std::move(channel)), _method(std::move(method))
{
}

QString MissingChannelHandler::toString() const
{
    // One arg() call fills both places, so a "%2" within the method's name stays as it is.
    return QStringLiteral("MissingChannelHandler: nothing handles \"%1\" on %2").arg(_method, _channel);
}

} // namespace qb
