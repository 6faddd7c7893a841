#pragma once

#include "core/app/window/window_chrome.h"
#include "core/app/window/window_zone.h"
#include "core/utils/notifiers/value_notifier.h"
#include "platform/channels/method_channel.h"

#include <QCoroTask>
#include <optional>

namespace qb {

// The application's end of the window channel: it tells the native host the caption band's height,
// the title line's centre and the minimum window size, holds the zone the host reports, and asks the
// host for the window actions. None of its calls fails for a missing host or a host's error answer.
class WindowChromeController : public ValueNotifier<WindowZone> {
public:
    static constexpr const char* channelName = "app.quillbay/window";
    static constexpr double minWidth = 480;
    static constexpr double minHeight = 360;

    explicit WindowChromeController(ChannelRegistry& registry = ChannelRegistry::current());

    const WindowZone& zone() const { return value(); }
    // The title line's centre sent to the host last; none until attached.
    std::optional<double> lastLine() const { return _lastLine; }

    // Listens to the host, sends "attach" and takes the zone of its answer. Called once, at start.
    [[nodiscard]] QCoro::Task<> attach(double lineCenter);
    // Sends "line" when the centre differs from the last one sent.
    [[nodiscard]] QCoro::Task<> placeLine(double center);
    [[nodiscard]] QCoro::Task<> press(WindowButton button);
    // The host maximises a normal window and restores a maximised one; the next zone tells which.
    [[nodiscard]] QCoro::Task<> toggleMaximize();
    [[nodiscard]] QCoro::Task<> showSystemMenu();
    [[nodiscard]] QCoro::Task<> startDrag();

private:
    QCoro::Task<QVariant> onHostCall(MethodCall call);
    // The host's answer, or none when no host is there or it answered with an error (logged).
    QCoro::Task<std::optional<QVariant>> _tell(QString method, QVariant arguments = {});

    MethodChannel _channel;
    std::optional<double> _lastLine;
};

} // namespace qb
