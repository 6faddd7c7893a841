#include "platform/app_lifecycle.h"

#include "core/utils/async/clock_jumps.h"

#include <QGuiApplication>
#include <QTimer>
#include <chrono>

namespace qb {

namespace {

using namespace std::chrono_literals;

// Qt reports a state only when it changes, so every report of the active state is a return to it. Timers
// count only time awake, so a look at the clocks now and then is what tells of a sleep: the first look
// after waking sees the wall clock ahead.
class DesktopAppLifecycle final : public AppLifecycle {
public:
    DesktopAppLifecycle()
    {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Q_EMIT resumed();
        });
        connect(&_look, &QTimer::timeout, this, [this] {
            if (_jumps.jumpedSinceLastLook())
                Q_EMIT clockJumped();
        });
        _look.start(30s);
    }

private:
    ClockJumps _jumps;
    QTimer _look;
};

} // namespace

AppLifecycle& AppLifecycle::fallback()
{
    static DesktopAppLifecycle lifecycle;
    return lifecycle;
}

} // namespace qb
