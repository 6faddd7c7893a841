#pragma once

#include "core/data/sources/local/sql/sql_row.h"
#include "core/data/sources/local/sql/sql_schema.h"
#include "core/data/sources/local/sql/sql_table.h"
#include "core/data/sources/local/sql/sql_worker.h"

#include <QCoroTask>
#include <optional>

namespace qb {

// A database file served by one worker thread over one connection. The file is opened, and created
// or upgraded, by the first statement that needs it; every statement runs after that on the worker, in
// the order the calls were made. Each call submits its statement before it returns, so a later call's
// statement never overtakes it. Failures reach the awaiting caller as DatabaseError.
class SqlDatabase {
public:
    SqlDatabase(QString path, SqlSchema schema, Clock& clock = Clock::current());
    virtual ~SqlDatabase();

    const QString& path() const { return _path; }
    // Statements are still running or waiting to run.
    bool busy() const { return _worker.busy(); }
    // For a process that ends and can wait no longer: every statement not run yet fails with
    // DatabaseError at once, and one waiting for another connection's lock gives up. One that runs on
    // regardless is left to end with the process.
    void abandon() { _worker.abandon(); }
    // Ends once every statement submitted before it has ended or failed.
    [[nodiscard]] QCoro::Task<> drained();

    // The row whose primary key equals `key`, if any.
    [[nodiscard]] QCoro::Task<std::optional<SqlRow>> selectByKey(SqlTable table, SqlValue key);
    [[nodiscard]] QCoro::Task<QList<SqlRow>> selectOrdered(SqlTable table, QString column, SqlOrder order, qint64 limit,
                                                           qint64 offset);
    [[nodiscard]] QCoro::Task<> upsert(SqlTable table, SqlColumnValues row);
    [[nodiscard]] QCoro::Task<> deleteByKey(SqlTable table, SqlValue key);
    // Needs no file: where none is made yet there is nothing to delete, and none is made for it. A table
    // without rows is left as it is, so a clear of nothing commits nothing.
    [[nodiscard]] QCoro::Task<> deleteAll(SqlTable table);
    // Deletes the rows that still hold every value of `match`, in one statement: a row another call
    // has rewritten since it was read stays.
    [[nodiscard]] QCoro::Task<> deleteMatching(SqlTable table, SqlColumnValues match);

private:
    [[nodiscard]] QCoro::Task<QList<SqlRow>> query(QString sql, QList<SqlValue> values);
    [[nodiscard]] QCoro::Task<> execute(QString sql, QList<SqlValue> values);

    QString _path;
    SqlWorker _worker;
};

} // namespace qb
