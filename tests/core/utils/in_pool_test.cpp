#include "core/utils/async/in_pool.h"
#include "core/utils/async/worker_pool.h"
#include "support/await_task.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace qb {
namespace {

struct Where {
    bool workerPool = false;
    bool qtPool = false;
};

// Qt's raster engine splits a translucent fill of many rows over Qt's own pool and waits for it: the
// application's work runs elsewhere, so a blur never holds up a frame's fill.
TEST(InPool, RunsOnTheApplicationsPoolAndLeavesQtsFree)
{
    auto where = [] {
        return Where{workerPool().contains(QThread::currentThread()),
                     QThreadPool::globalInstance()->contains(QThread::currentThread())};
    };
    const Where ran = awaitTask(inPool(std::move(where)));
    EXPECT_TRUE(ran.workerPool);
    EXPECT_FALSE(ran.qtPool);

    // Every worker held, as a run of blurs holds them: Qt's pool has all its threads for a fill.
    QSemaphore held;
    QSemaphore started;
    for (int i = 0; i < workerPool().maxThreadCount(); ++i)
        workerPool().start([&] {
            started.release();
            held.acquire();
        });
    started.acquire(workerPool().maxThreadCount());
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    held.release(workerPool().maxThreadCount());
    workerPool().waitForDone();
}

} // namespace
} // namespace qb
