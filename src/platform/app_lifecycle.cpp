#include "platform/app_lifecycle.h"

#include <QGuiApplication>

namespace qb {

namespace {

// Qt reports a state only when it changes, so every report of the active state is a return to it.
class DesktopAppLifecycle final : public AppLifecycle {
public:
    DesktopAppLifecycle()
    {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Q_EMIT resumed();
        });
    }
};

} // namespace

AppLifecycle& AppLifecycle::fallback()
{
    static DesktopAppLifecycle lifecycle;
    return lifecycle;
}

} // namespace qb
