#include "core/di/loader/startup_guard.h"

#include "core/utils/crash_reporter.h"

#include <cstdio>

namespace qb {

QCoro::Task<std::shared_ptr<Dependencies>> startGuarded(QCoro::Task<std::shared_ptr<Dependencies>> starting,
                                                        QString logFile, QString logFolder,
                                                        std::function<void(const QString& message)> tellUser)
{
    std::exception_ptr error;
    try {
        co_return co_await std::move(starting);
    } catch (...) {
        error = std::current_exception();
    }
    CrashReporter::report(error, std::nullopt, true);
    const QString message =
        logFile.isEmpty()
            ? QStringLiteral("Quillbay could not start. No log file could be opened in %1, so the details were "
                             "written to the standard error output only.")
                  .arg(logFolder)
            : QStringLiteral("Quillbay could not start. The log has the details: %1").arg(logFile);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (tellUser)
        tellUser(message);
    co_return std::shared_ptr<Dependencies>();
}

} // namespace qb
