#pragma once

#include "core/utils/process_service.h"
#include "platform/channels/method_call.h"

#include <QHash>
#include <QPair>

namespace qb {

// Where the two ends of each in-process method channel find each other's handlers. The process has
// one (main registers the native hosts in it); tests install their own with ServiceOverride.
class ChannelRegistry : public ProcessService<ChannelRegistry> {
public:
    ChannelRegistry() = default;
    ChannelRegistry(const ChannelRegistry&) = delete;
    ChannelRegistry& operator=(const ChannelRegistry&) = delete;

    // `owner` tells registrations apart, so an end that goes away removes only its own handler.
    void setHandler(const QString& channel, ChannelEnd end, quint64 owner, MethodCallHandler handler);
    void removeHandler(const QString& channel, ChannelEnd end, quint64 owner);
    bool hasHandler(const QString& channel, ChannelEnd end) const;

    // Hands the call to the handler of `end` and answers with its answer. Throws MissingChannelHandler
    // when that end has none.
    [[nodiscard]] QCoro::Task<QVariant> deliver(QString channel, ChannelEnd end, MethodCall call) const;

    // A fresh owner token.
    static quint64 nextOwner();

    static ChannelRegistry& fallback();

private:
    struct Registration {
        quint64 owner = 0;
        MethodCallHandler handler;
    };
    using Key = QPair<QString, int>;
    static Key keyOf(const QString& channel, ChannelEnd end) { return {channel, int(end)}; }

    QHash<Key, Registration> _handlers;
};

} // namespace qb
