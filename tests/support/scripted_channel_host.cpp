/*
 * Plays the host end of a method channel. The handler set in the constructor passes each incoming
 * call to handle(), which records it, waits at the shared gate if its method is held, then fails
 * or answers from the script.
 */
#include "support/scripted_channel_host.h"

namespace qb {

ScriptedChannelHost::ScriptedChannelHost(QString channel, ChannelRegistry& registry)
    : _channel(std::move(channel), ChannelEnd::host, registry)
{
    _channel.setMethodCallHandler([this](MethodCall call) { return handle(std::move(call)); });
}

QStringList ScriptedChannelHost::methods() const
{
    QStringList out;
    for (const MethodCall& call : calls)
        out.append(call.method);
    return out;
}

void ScriptedChannelHost::answer(const QString& method, QVariant value)
{
    _answers.insert(method, std::move(value));
}

void ScriptedChannelHost::hold(const QString& method)
{
    _held.append(method);
}

void ScriptedChannelHost::release()
{
    _held.clear();
    _gate->resolve(true);
    // Later holds wait at a new gate, since this one is already resolved.
    _gate = SharedResult<bool>::create();
}

QCoro::Task<QVariant> ScriptedChannelHost::call(QString method, QVariant arguments)
{
    return _channel.invokeMethod(std::move(method), std::move(arguments));
}

QCoro::Task<QVariant> ScriptedChannelHost::handle(MethodCall call)
{
    calls.append(call);
    if (_held.contains(call.method)) {
        // The copy keeps this gate alive after release() replaces the member.
        const auto gate = _gate;
        co_await gate->wait();
    }
    // Looked up after the wait, so a test can script the outcome while the call is held. A failure
    // wins over an answer.
    if (const auto failure = _failures.value(call.method))
        std::rethrow_exception(failure);
    co_return _answers.value(call.method);
}

} // namespace qb
