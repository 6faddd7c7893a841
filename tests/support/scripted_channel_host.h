#pragma once

#include "core/utils/async/shared_result.h"
#include "platform/channels/method_channel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <exception>
#include <memory>

namespace qb {

// The native end of a method channel as a test scripts it: it records every call from the application,
// answers each method as told (a value, an error answer, any other failure; null by default), can hold
// a method's answers back until released, and calls the application's end.
class ScriptedChannelHost {
public:
    explicit ScriptedChannelHost(QString channel, ChannelRegistry& registry = ChannelRegistry::current());

    QList<MethodCall> calls;
    QStringList methods() const;

    void answer(const QString& method, QVariant value);
    // Answers with this failure: a ChannelError is an error answer, anything else a failure of the call.
    template <class E> void fail(const QString& method, E error)
    {
        _failures.insert(method, std::make_exception_ptr(error));
    }
    // Answers of `method` wait until release().
    void hold(const QString& method);
    void release();

    [[nodiscard]] QCoro::Task<QVariant> call(QString method, QVariant arguments = {});

private:
    QCoro::Task<QVariant> handle(MethodCall call);

    MethodChannel _channel;
    QHash<QString, QVariant> _answers;
    QHash<QString, std::exception_ptr> _failures;
    QStringList _held;
    std::shared_ptr<SharedResult<bool>> _gate = SharedResult<bool>::create();
};

} // namespace qb
