#pragma once

#include "core/data/models/timestamp.h"
#include "core/data/sources/local/sql/sql_connection.h"
#include "core/utils/async/clock.h"

#include <QFuture>
#include <QPromise>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

class QThread;

namespace qb {

// The one background thread that owns a database connection. Jobs run one at a time in the order
// they were submitted; the connection is opened by the first of them. Results come back as futures
// that settle on the worker and are awaited on the UI thread. A job that finds the file damaged or
// not a database, though it opened well, has the file replaced and runs once more on the new one.
class SqlWorker {
public:
    // Runs on the worker; `requestedAt` is when the job that needs the connection was submitted.
    using Opener = std::function<std::unique_ptr<SqlConnection>(Timestamp requestedAt)>;
    // Runs on the worker after the connection is closed; `reason` is the failure that showed the damage.
    using Replacer = std::function<std::unique_ptr<SqlConnection>(Timestamp requestedAt, const QString& reason)>;
    // Runs on the worker: whether anything is at the file's place yet.
    using Made = std::function<bool()>;

    // What a job needs of the file. One that has nothing to do in a file not made yet (a delete) needs
    // only a made one: while no connection is open and nothing is at the file's place, it settles without
    // running, and no file is made for it, whose first commit would wait for the disk.
    enum class Needs { file, madeFile };

    SqlWorker(Opener opener, Replacer replacer, Made made, Clock& clock);
    // Lets every submitted job finish, then closes the connection and ends the thread; once abandoned,
    // a job that still runs is not waited for (see abandon()).
    ~SqlWorker();
    SqlWorker(const SqlWorker&) = delete;
    SqlWorker& operator=(const SqlWorker&) = delete;

    template <class T> QFuture<T> submit(std::function<T(SqlConnection&)> job, Needs needs = Needs::file);
    // Settles once every job submitted before it has run to its end; opens nothing.
    QFuture<void> drained();
    // Some submitted job has not yet run to its end; its future settles before this turns false.
    bool busy() const { return _core->inFlight.load() > 0; }
    // For a process that can wait no longer: from now on a job fails with DatabaseError instead of
    // running, and a statement waiting for another connection's lock gives up. A statement that runs on
    // regardless (a disk that stopped answering) is left to end with the process. Any thread.
    void abandon() { _core->abandoned = true; }

private:
    // What the jobs use on the worker. They share it, so that a thread left to a statement that never
    // ends uses nothing that has gone.
    struct Core {
        Opener opener;
        Replacer replacer;
        Made made;
        std::unique_ptr<SqlConnection> connection;
        std::atomic<int> inFlight = 0;
        std::atomic<bool> abandoned = false;

        // Opens at the first use and again after an open that failed.
        SqlConnection& open(Timestamp requestedAt);
        // `body` on the connection, again on a replaced file when it found this one unusable; nothing
        // once abandoned.
        void runReplacingDamaged(Timestamp requestedAt, const std::function<void(SqlConnection&)>& body);
    };

    void post(std::function<void(Core&)> task);

    Clock& _clock;
    std::shared_ptr<Core> _core;
    std::unique_ptr<QThread> _thread;
    QObject* _context; // lives on the worker thread; deleted when it ends
};

template <class T> QFuture<T> SqlWorker::submit(std::function<T(SqlConnection&)> job, Needs needs)
{
    Q_ASSERT(std::is_void_v<T> || needs == Needs::file); // a skipped job has no result to give
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    post([promise, job = std::move(job), needs, requestedAt = _clock.now()](Core& core) {
        try {
            if (needs == Needs::file || core.connection || core.made()) {
                core.runReplacingDamaged(requestedAt, [&](SqlConnection& connection) {
                    if constexpr (std::is_void_v<T>)
                        job(connection);
                    else
                        promise->addResult(job(connection));
                });
            }
        } catch (...) {
            promise->setException(std::current_exception()); // handed on to the awaiting caller unchanged
        }
        promise->finish();
    });
    return future;
}

} // namespace qb
