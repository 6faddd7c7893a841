#pragma once

#include "platform/channels/channel_registry.h"

namespace qb {

// One end of a named method channel. Calls go to the handler of the other end; a handler set here
// answers the other end's calls and is removed again when this end goes away.
class MethodChannel {
public:
    explicit MethodChannel(QString name, ChannelEnd end = ChannelEnd::application,
                           ChannelRegistry& registry = ChannelRegistry::current());
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const QString& name() const { return _name; }

    // The other end's answer. Throws MissingChannelHandler when nothing handles the other end, and
    // ChannelError when it answers with an error.
    [[nodiscard]] QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) const;

    void setMethodCallHandler(MethodCallHandler handler);

private:
    QString _name;
    ChannelEnd _end;
    ChannelRegistry& _registry;
    quint64 _owner;
};

} // namespace qb
