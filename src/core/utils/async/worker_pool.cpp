#include "core/utils/async/worker_pool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace qb {

QThreadPool& workerPool()
{
    static QThreadPool pool;
    // Work still running when the application goes ends first, as Qt's own pool's does.
    static const bool waited = (qAddPostRoutine([] { pool.waitForDone(); }), true);
    Q_UNUSED(waited);
    return pool;
}

} // namespace qb
