#pragma once

#include <QCoreApplication>

namespace qb {

// Timers, queued calls and futures need an application object.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

} // namespace qb
