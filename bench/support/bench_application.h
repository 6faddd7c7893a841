#pragma once

#include "core/utils/allocator_tuning.h"

#include <QApplication>

namespace qb {

// Every benchmark that includes this header runs under the application's allocator settings, from before
// its first allocation on.
inline const bool kAllocatorTuned = (tuneAllocator(), true);

// Timers, queued calls and futures need an application object, widgets and tickers a QApplication. A
// process holds one application object, whichever kind its benchmarks ask for first (a second one beside it
// leaves Qt's fonts behind at exit), so it is a QApplication for the whole run, on the offscreen platform
// unless told otherwise. Never destroyed: tearing down registered application fonts at exit outlives Qt's
// thread storage.
inline void ensureWidgetApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    Q_UNUSED(app);
}

} // namespace qb
