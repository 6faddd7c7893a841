#include "core/utils/async/spawn_detached.h"

#include "core/utils/controllers/operation_context.h"
#include "core/utils/crash_reporter.h"

namespace qb {

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QString where, std::shared_ptr<const OperationContext> context)
{
    try {
        co_await std::move(task);
    } catch (...) {
        if (context)
            reportOperationError(context, std::current_exception());
        else
            CrashReporter::report(std::current_exception(), where, true);
    }
}

} // namespace

void spawnDetached(QCoro::Task<> task, QString where)
{
    // The guard catches everything, so dropping its Task loses nothing.
    auto running = guarded(std::move(task), std::move(where), OperationContext::current());
    Q_UNUSED(running);
}

} // namespace qb
