/*
 * Races each group of pending writes against one absolute deadline on the monotonic clock.
 * finishWrites sends the keyring, the drafts and the database through endsBy in that order, so
 * time spent on one group is gone for the next. When the drafts or the database miss the deadline,
 * the database is abandoned and both are awaited again up to a later one.
 */
#include "main/launch/stop_writes.h"

#include "core/data/sources/local/draft_store.h"
#include "core/utils/async/clock.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"

#include <stop_token>

namespace qb {

namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Whether `work` ends before the monotonic clock reaches `deadline`; past it, `work` runs on by itself.
QCoro::Task<bool> endsBy(QCoro::Task<> work, microseconds deadline, QString where)
{
    // Shared by both coroutines below: the first to settle it decides, and the other then leaves
    // it alone.
    const auto ended = SharedResult<bool>::create();
    // Takes everything as parameters, which live in the coroutine's own frame: it may run on after
    // endsBy has returned, when captures would be gone.
    const auto watch = [](QCoro::Task<> work, std::shared_ptr<SharedResult<bool>> ended) -> QCoro::Task<> {
        co_await std::move(work);
        if (!ended->settled())
            ended->resolve(true);
    };
    const auto expire = [](milliseconds left, std::shared_ptr<SharedResult<bool>> ended,
                           std::stop_token stop) -> QCoro::Task<> {
        co_await Sleeper::current().sleep(left, stop);
        if (!ended->settled())
            ended->resolve(false);
    };
    spawnDetached(watch(std::move(work), ended), where);
    if (ended->settled())
        co_return true;
    // Can be negative: with a deadline at 4000 ms and the clock at 4200 ms it is -200 ms, which
    // becomes a sleep of 0.
    const microseconds left = deadline - microseconds(Clock::current().elapsed());
    std::stop_source stopExpiring;
    spawnDetached(expire(std::max(duration_cast<milliseconds>(left), milliseconds(0)), ended, stopExpiring.get_token()),
                  where + QStringLiteral(" bound"));
    const bool inTime = co_await ended->wait();
    stopExpiring.request_stop();
    co_return inTime;
}

// The drafts' writes, then the statements submitted by then.
QCoro::Task<> draftsThenDatabase(std::shared_ptr<DraftStore> drafts, std::function<QCoro::Task<>()> drained)
{
    co_await drafts->settled();
    co_await drained();
}

} // namespace

QCoro::Task<> finishWrites(QCoro::Task<> keyring, std::shared_ptr<DraftStore> drafts, StoppingDatabase database,
                           microseconds asked, milliseconds bound, milliseconds letGo)
{
    const microseconds deadline = asked + bound;
    const auto waited = QString::number(bound.count());
    const bool keyringWritten = co_await endsBy(std::move(keyring), deadline, QStringLiteral("stop: keyring"));
    if (!keyringWritten)
        Log::warning(QStringLiteral("Stopping before the keyring's writes ended: waited %1 ms").arg(waited));
    // Even when the keyring used up the bound, drafts that have settled by now can still count as
    // written.
    const bool draftsWritten = co_await endsBy(drafts->settled(), deadline, QStringLiteral("stop: drafts"));
    if (draftsWritten) {
        const bool databaseWritten = co_await endsBy(database.drained(), deadline, QStringLiteral("stop: database"));
        if (databaseWritten)
            co_return;
        Log::warning(QStringLiteral("Stopping before the database's writes ended: waited %1 ms").arg(waited));
    } else {
        Log::warning(QStringLiteral("Stopping before the drafts were written: waited %1 ms").arg(waited));
    }
    // Comes before the second wait, so that queued statements fail instead of using up the extra
    // time.
    database.abandon();
    // A bound of 3000 ms and a letGo of 500 ms put this deadline 3500 ms after `asked`.
    const bool letGone = co_await endsBy(draftsThenDatabase(drafts, database.drained), deadline + letGo,
                                         QStringLiteral("stop: letting go"));
    if (!letGone) {
        Log::warning(QStringLiteral("Stopping while a statement of the database still runs: waited %1 ms more")
                         .arg(letGo.count()));
    }
}

} // namespace qb
