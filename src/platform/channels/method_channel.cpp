#include "platform/channels/method_channel.h"

namespace qb {

MethodChannel::MethodChannel(QString name, ChannelEnd end, ChannelRegistry& registry)
    : _name(std::move(name)), _end(end), _registry(registry), _owner(ChannelRegistry::nextOwner())
{
}

MethodChannel::~MethodChannel()
{
    _registry.removeHandler(_name, _end, _owner);
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant arguments) const
{
    // Not a coroutine of ours: the registry's task keeps nothing of this end, which may go away first.
    const ChannelEnd other = _end == ChannelEnd::application ? ChannelEnd::host : ChannelEnd::application;
    return _registry.deliver(_name, other, MethodCall{std::move(method), std::move(arguments)});
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler)
{
    if (handler)
        _registry.setHandler(_name, _end, _owner, std::move(handler));
    else
        _registry.removeHandler(_name, _end, _owner);
}

} // namespace qb
