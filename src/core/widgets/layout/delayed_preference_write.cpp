/*
 * Runs a write after a wait that can be called off. Each schedule stops the previous wait and
 * starts a detached task with a stop source of its own.
 */
#include "core/widgets/layout/delayed_preference_write.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"

namespace qb {

namespace {

QCoro::Task<> writeLater(std::stop_token stop, std::function<void()> write)
{
    co_await Sleeper::current().sleep(DelayedPreferenceWrite::delay, stop);
    // A stop may have been requested during the wait; without this check a replaced write would
    // still run.
    if (stop.stop_requested())
        co_return;
    write();
}

} // namespace

void DelayedPreferenceWrite::schedule(std::function<void()> write)
{
    cancel();
    // A stop request cannot be taken back, so the new wait needs a fresh source.
    _stop = std::stop_source();
    spawnDetached(writeLater(_stop.get_token(), std::move(write)), QStringLiteral("layout preference write"));
}

void DelayedPreferenceWrite::cancel()
{
    if (_stop.stop_possible())
        _stop.request_stop();
}

void DelayedPreferenceWrite::store(QCoro::Task<> write)
{
    spawnDetached(std::move(write), QStringLiteral("layout preference write"));
}

} // namespace qb
