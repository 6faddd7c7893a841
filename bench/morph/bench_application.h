#pragma once

#include <QApplication>

namespace qb {

// Widgets and tickers need an application; one for the whole run, on the offscreen platform unless told.
inline void ensureBenchApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_morph";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace qb
