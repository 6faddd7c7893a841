/*
 * Compares the count of clears asked for before and after a suspension, so that a clear arriving
 * meanwhile voids the read or write in progress.
 */
#include "core/data/sources/local/table_clears.h"

#include "core/data/sources/local/sql/sql_database.h"

namespace qb {

TableClears::TableClears(SqlDatabase& database, SqlTable table) : _database(database), _table(std::move(table))
{
}

QCoro::Task<std::optional<SqlRow>> TableClears::selectByKey(SqlValue key)
{
    if (owed())
        co_return std::nullopt;
    const std::shared_ptr<Counts> counts = _counts;
    const quint64 asked = counts->asked;
    std::optional<SqlRow> row = co_await _database.selectByKey(_table, std::move(key));
    if (counts->asked != asked)
        co_return std::nullopt;
    co_return row;
}

QCoro::Task<> TableClears::clear()
{
    ++_counts->asked;
    co_await deleteAll();
}

QCoro::Task<bool> TableClears::mayWrite(quint64 asked)
{
    const std::shared_ptr<Counts> counts = _counts;
    if (asked < counts->asked)
        co_return false;
    if (owed())
        co_await deleteAll();
    // Compared again because another clear may have been asked for during the delete.
    co_return asked == counts->asked;
}

QCoro::Task<> TableClears::deleteAll()
{
    // Statements run in the order submitted: the delete covers every clear asked for before it.
    const std::shared_ptr<Counts> counts = _counts;
    const quint64 covered = counts->asked;
    co_await _database.deleteAll(_table);
    // Reached only when the delete succeeded. The maximum keeps `done` from moving back, and the
    // local pointer stays valid if this object has gone.
    counts->done = std::max(counts->done, covered);
}

} // namespace qb
