/*
 * Carries window requests to the native host and turns its zone reports, whether pushed or
 * returned by "attach", into the notifier's value. Outgoing calls all pass through _tell, which
 * turns a missing host or a channel error into an empty optional. Pushed reports are taken only
 * once attach has set the handler.
 */
#include "core/app/window/window_chrome_controller.h"

#include "core/utils/logging/log.h"
#include "platform/channels/channel_error.h"
#include "platform/channels/missing_channel_handler.h"

namespace qb {

WindowChromeController::WindowChromeController(ChannelRegistry& registry)
    : ValueNotifier<WindowZone>(WindowZone{}),
      _channel(QString::fromLatin1(channelName), ChannelEnd::application, registry)
{
}

QCoro::Task<> WindowChromeController::attach(double lineCenter)
{
    // Recorded before the wait, so a placeLine with the same centre in the meantime sends nothing.
    _lastLine = lineCenter;
    // Before "attach" goes out: the host may report a zone before it answers.
    _channel.setMethodCallHandler([this](MethodCall call) { return onHostCall(std::move(call)); });
    const QVariantMap arguments{{QStringLiteral("band"), captionBand},
                                {QStringLiteral("lineCenter"), lineCenter},
                                {QStringLiteral("minWidth"), minWidth},
                                {QStringLiteral("minHeight"), minHeight}};
    const std::optional<QVariant> answer = co_await _tell(QStringLiteral("attach"), arguments);
    // Without an answer the current zone stays; an answer that is not a map resets it to the
    // initial zone.
    if (answer)
        set(WindowZone::decode(*answer));
}

QCoro::Task<> WindowChromeController::placeLine(double center)
{
    if (_lastLine == center)
        co_return;
    // Kept even when the send fails, so the same centre is not sent again.
    _lastLine = center;
    const QVariantMap arguments{{QStringLiteral("center"), center}};
    co_await _tell(QStringLiteral("line"), arguments);
}

QCoro::Task<> WindowChromeController::press(WindowButton button)
{
    // The button's name is the method name, so pressing maximize sends the same call as
    // toggleMaximize.
    co_await _tell(toName(button));
}

QCoro::Task<> WindowChromeController::toggleMaximize()
{
    co_await _tell(QStringLiteral("maximize"));
}

QCoro::Task<> WindowChromeController::showSystemMenu()
{
    co_await _tell(QStringLiteral("systemMenu"));
}

QCoro::Task<> WindowChromeController::startDrag()
{
    co_await _tell(QStringLiteral("startDrag"));
}

QCoro::Task<QVariant> WindowChromeController::onHostCall(MethodCall call)
{
    if (call.method == QLatin1String("zone"))
        set(WindowZone::decode(call.arguments));
    co_return QVariant();
}

// The parameters are taken by value so that they live in the coroutine across the wait; the error
// branch still reads the method name afterwards. Exceptions of other types reach the caller.
QCoro::Task<std::optional<QVariant>> WindowChromeController::_tell(QString method, QVariant arguments)
{
    try {
        co_return co_await _channel.invokeMethod(method, std::move(arguments));
    } catch (const MissingChannelHandler&) {
        // No host: the window has no chrome of ours, and nothing is wrong.
    } catch (const ChannelError& error) {
        Log::warning(method == QLatin1String("attach")
                         ? QStringLiteral("Window chrome zone unavailable: ") + error.toString()
                         : QStringLiteral("Window chrome \"%1\" failed: %2").arg(method, error.toString()));
    }
    co_return std::nullopt;
}

} // namespace qb
