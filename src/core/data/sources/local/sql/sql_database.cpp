#include "core/data/sources/local/sql/sql_database.h"

#include "core/data/sources/local/sql/sql_file_opener.h"

#include <QFile>
#include <cerrno>
#include <qcorofuture.h>
#include <sys/stat.h>

namespace qb {

namespace {

// The values of the named columns, in their order, as the statement's parameters.
QList<SqlValue> boundValues(SqlColumnValues columns)
{
    QList<SqlValue> values;
    values.reserve(columns.size());
    for (auto& column : columns)
        values.append(std::move(column.second));
    return values;
}

// Anything at `path`, or in the way of it: the file, or whatever is in its place or its folder's, which
// opening it deals with.
bool somethingAt(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT;
}

} // namespace

SqlDatabase::SqlDatabase(QString path, SqlSchema schema, Clock& clock)
    : _path(std::move(path)), _worker([path = _path, schema](Timestamp now) { return openSqlFile(path, schema, now); },
                                      [path = _path, schema](Timestamp now, const QString& reason) {
                                          return replaceSqlFile(path, schema, now, reason);
                                      },
                                      [path = _path] { return somethingAt(path); }, clock)
{
}

SqlDatabase::~SqlDatabase() = default;

QCoro::Task<std::optional<SqlRow>> SqlDatabase::selectByKey(SqlTable table, SqlValue key)
{
    QList<SqlValue> values{std::move(key)};
    const QList<SqlRow> rows = co_await query(table.selectByKeySql(), std::move(values));
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

QCoro::Task<QList<SqlRow>> SqlDatabase::selectOrdered(SqlTable table, QString column, SqlOrder order, qint64 limit,
                                                      qint64 offset)
{
    QList<SqlValue> values{limit, offset};
    co_return co_await query(table.selectOrderedSql(column, order), std::move(values));
}

QCoro::Task<> SqlDatabase::upsert(SqlTable table, SqlColumnValues row)
{
    QString sql = table.upsertSql(row);
    co_await execute(std::move(sql), boundValues(std::move(row)));
}

QCoro::Task<> SqlDatabase::deleteByKey(SqlTable table, SqlValue key)
{
    QList<SqlValue> values{std::move(key)};
    co_await execute(table.deleteByKeySql(), std::move(values));
}

QCoro::Task<> SqlDatabase::deleteMatching(SqlTable table, SqlColumnValues match)
{
    QString sql = table.deleteMatchingSql(match);
    co_await execute(std::move(sql), boundValues(std::move(match)));
}

QCoro::Task<> SqlDatabase::deleteAll(SqlTable table)
{
    // A delete commits, and a commit waits for the disk, even when there was no row to delete: a file not
    // made yet is left unmade, and a table is looked at first, in the same job, so no statement comes
    // between.
    std::function<void(SqlConnection&)> job = [table = std::move(table)](SqlConnection& c) {
        if (!c.query(table.anyRowSql()).isEmpty())
            c.execute(table.deleteAllSql());
    };
    const QFuture<void> done = _worker.submit(std::move(job), SqlWorker::Needs::madeFile);
    co_await done;
}

QCoro::Task<> SqlDatabase::drained()
{
    const QFuture<void> done = _worker.drained();
    co_await done;
}

QCoro::Task<QList<SqlRow>> SqlDatabase::query(QString sql, QList<SqlValue> values)
{
    // Built outside the co_await: g++ 12 mishandles captures of temporaries inside it.
    std::function<QList<SqlRow>(SqlConnection&)> job =
        [sql = std::move(sql), values = std::move(values)](SqlConnection& c) { return c.query(sql, values); };
    const QFuture<QList<SqlRow>> rows = _worker.submit(std::move(job));
    co_return co_await rows;
}

QCoro::Task<> SqlDatabase::execute(QString sql, QList<SqlValue> values)
{
    std::function<void(SqlConnection&)> job = [sql = std::move(sql), values = std::move(values)](SqlConnection& c) {
        c.execute(sql, values);
    };
    const QFuture<void> done = _worker.submit(std::move(job));
    co_await done;
}

} // namespace qb
