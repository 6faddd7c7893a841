#include "core/data/sources/local/sql/sql_worker.h"

#include "core/data/sources/local/sql/sql_errors.h"

#include <QThread>

namespace qb {

SqlWorker::SqlWorker(Opener opener, Replacer replacer, Clock& clock)
    : _opener(std::move(opener)), _replacer(std::move(replacer)), _clock(clock), _thread(std::make_unique<QThread>()),
      _context(new QObject)
{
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
        [this] {
            _connection.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    _thread->wait();
}

void SqlWorker::post(std::function<void()> task)
{
    // The thread starts with the first statement, so a database nobody uses costs no thread.
    if (!_thread->isRunning())
        _thread->start();
    ++_inFlight;
    QMetaObject::invokeMethod(
        _context,
        [this, task = std::move(task)] {
            task();
            --_inFlight;
        },
        Qt::QueuedConnection);
}

SqlConnection& SqlWorker::connection(Timestamp requestedAt)
{
    if (!_connection) {
        _connection = _opener(requestedAt);
        _connection->giveUpWaitingWhen(_abandoned);
    }
    return *_connection;
}

void SqlWorker::runReplacingDamaged(Timestamp requestedAt, const std::function<void(SqlConnection&)>& body)
{
    if (_abandoned)
        throw DatabaseError(QStringLiteral("The database was let go before the statement ran"));
    try {
        body(connection(requestedAt));
    } catch (const SqliteError& e) {
        // Opening already replaces a file it finds unusable; this is damage the opening check missed.
        if (!e.meansUnusableFile() || !_connection)
            throw;
        _connection.reset();
        _connection = _replacer(requestedAt, e.toString());
        _connection->giveUpWaitingWhen(_abandoned);
        body(*_connection);
    }
}

} // namespace qb
