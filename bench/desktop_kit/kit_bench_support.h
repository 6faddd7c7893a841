#pragma once

#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "support/bench_application.h"

#include <ctime>
#include <memory>

namespace qb {

// The application with the bundled fonts the kit paints with.
inline void ensureKitApplication()
{
    ensureWidgetApplication();
    static const bool fonts = AppFonts::registerAll();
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
