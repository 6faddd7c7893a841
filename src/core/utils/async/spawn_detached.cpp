#include "core/utils/async/spawn_detached.h"

#include "core/utils/crash_reporter.h"

namespace qb {

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QString where)
{
    try {
        co_await std::move(task);
    } catch (...) {
        CrashReporter::report(std::current_exception(), where, true);
    }
}

} // namespace

void spawnDetached(QCoro::Task<> task, QString where)
{
    // The guard catches everything, so dropping its Task loses nothing.
    auto running = guarded(std::move(task), std::move(where));
    Q_UNUSED(running);
}

} // namespace qb
