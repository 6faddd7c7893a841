#pragma once

#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"

#include <QApplication>
#include <ctime>
#include <memory>

namespace qb {

inline void ensureKitApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_desktop_kit";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing down registered application fonts at exit outlives Qt's thread storage.
    static QApplication* app = new QApplication(argc, argv);
    static const bool fonts = AppFonts::registerAll();
    Q_UNUSED(app);
    Q_UNUSED(fonts);
}

// The machine is shared: work is timed in this thread's CPU time, not on the wall clock.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline std::shared_ptr<const KitTheme> appKitTheme(Brightness brightness)
{
    return std::make_shared<const KitTheme>(KitThemeBridge::derive(*AppTheme::of(brightness, {})));
}

} // namespace qb
