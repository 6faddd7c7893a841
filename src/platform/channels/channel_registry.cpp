#include "platform/channels/channel_registry.h"

#include "platform/channels/missing_channel_handler.h"

#include <atomic>

namespace qb {

void ChannelRegistry::setHandler(const QString& channel, ChannelEnd end, quint64 owner, MethodCallHandler handler)
{
    _handlers.insert(keyOf(channel, end), Registration{owner, std::move(handler)});
}

void ChannelRegistry::removeHandler(const QString& channel, ChannelEnd end, quint64 owner)
{
    const auto it = _handlers.constFind(keyOf(channel, end));
    if (it != _handlers.cend() && it->owner == owner)
        _handlers.erase(it);
}

bool ChannelRegistry::hasHandler(const QString& channel, ChannelEnd end) const
{
    return _handlers.contains(keyOf(channel, end));
}

QCoro::Task<QVariant> ChannelRegistry::deliver(QString channel, ChannelEnd end, MethodCall call) const
{
    const auto it = _handlers.constFind(keyOf(channel, end));
    if (it == _handlers.cend())
        throw MissingChannelHandler(channel, call.method);
    // A copy: the handler may be replaced or removed while its answer is pending.
    const MethodCallHandler handler = it->handler;
    co_return co_await handler(std::move(call));
}

quint64 ChannelRegistry::nextOwner()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

ChannelRegistry& ChannelRegistry::fallback()
{
    static ChannelRegistry process;
    return process;
}

} // namespace qb
