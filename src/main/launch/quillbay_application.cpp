/*
 * Catches whatever event delivery throws and hands it to the crash reporter.
 */
#include "main/launch/quillbay_application.h"

#include "core/utils/crash_reporter.h"

namespace qb {

QuillbayApplication::QuillbayApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool QuillbayApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        CrashReporter::reportEventError(std::current_exception(), *event, *receiver);
        // The caller sees the failed event as not handled.
        return false;
    }
}

} // namespace qb
