#include "core/data/sources/local/sql/sql_worker.h"

#include "core/data/sources/local/sql/sql_errors.h"

#include <QThread>

namespace qb {

SqlWorker::SqlWorker(Opener opener, Replacer replacer, Made made, Clock& clock)
    : _clock(clock), _core(std::make_shared<Core>()), _thread(std::make_unique<QThread>()), _context(new QObject)
{
    _core->opener = std::move(opener);
    _core->replacer = std::move(replacer);
    _core->made = std::move(made);
    _thread->setObjectName(QStringLiteral("SqlWorker"));
    _context->moveToThread(_thread.get());
    QObject::connect(_thread.get(), &QThread::finished, _context, &QObject::deleteLater);
}

SqlWorker::~SqlWorker()
{
    if (!_thread->isRunning()) {
        delete _context; // never started: nothing was submitted
        return;
    }
    // Queued behind every job already submitted, so they all settle first.
    QMetaObject::invokeMethod(
        _context,
        [core = _core] {
            core->connection.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (_core->abandoned && busy()) {
        // Waiting for it is what abandoning gave up: the thread ends on its own, or with the process.
        QThread* left = _thread.release();
        QObject::connect(left, &QThread::finished, left, &QObject::deleteLater);
        return;
    }
    _thread->wait();
}

QFuture<void> SqlWorker::drained()
{
    if (!_thread->isRunning())
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    post([promise](Core&) { promise->finish(); });
    return future;
}

void SqlWorker::post(std::function<void(Core&)> task)
{
    // The thread starts with the first statement, so a database nobody uses costs no thread.
    if (!_thread->isRunning())
        _thread->start();
    ++_core->inFlight;
    QMetaObject::invokeMethod(
        _context,
        [core = _core, task = std::move(task)] {
            task(*core);
            --core->inFlight;
        },
        Qt::QueuedConnection);
}

SqlConnection& SqlWorker::Core::open(Timestamp requestedAt)
{
    if (!connection) {
        connection = opener(requestedAt);
        connection->giveUpWaitingWhen(abandoned);
    }
    return *connection;
}

void SqlWorker::Core::runReplacingDamaged(Timestamp requestedAt, const std::function<void(SqlConnection&)>& body)
{
    if (abandoned)
        throw DatabaseError(QStringLiteral("The database was let go before the statement ran"));
    try {
        body(open(requestedAt));
    } catch (const SqliteError& e) {
        // Opening already replaces a file it finds unusable; this is damage the opening check missed.
        if (!e.meansUnusableFile() || !connection)
            throw;
        connection.reset();
        connection = replacer(requestedAt, e.toString());
        connection->giveUpWaitingWhen(abandoned);
        body(*connection);
    }
}

} // namespace qb
