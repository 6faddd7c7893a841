#pragma once

#include "core/data/sources/local/sql/sql_row.h"
#include "core/data/sources/local/sql/sql_table.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace qb {

class SqlDatabase;

// The clears of one table that a store was asked for and the ones its database has done. While one is
// owed (under way, or refused), rows stored before it may belong to someone else: the store reads none
// of them, and clears before it writes again.
class TableClears {
public:
    TableClears(SqlDatabase& database, SqlTable table);

    // How many clears were asked for so far: what a write is begun at (mayWrite).
    quint64 asked() const { return _counts->asked; }

    // The row under `key`, or none while a clear is owed, or where one was asked for during the read:
    // the row may be the previous account's.
    [[nodiscard]] QCoro::Task<std::optional<SqlRow>> selectByKey(SqlValue key);
    // Asks for one more clear and deletes every row. A failure reaches the caller, and the clear stays
    // owed.
    [[nodiscard]] QCoro::Task<> clear();
    // Whether a write begun when `asked` clears had been asked for may go on: not once another has
    // been. Deletes every row first when a clear is owed, failing as clear does.
    [[nodiscard]] QCoro::Task<bool> mayWrite(quint64 asked);

private:
    // Shared with the deletes under way, which may end after their store has gone.
    struct Counts {
        quint64 asked = 0;
        quint64 done = 0;
    };

    bool owed() const { return _counts->done < _counts->asked; }
    [[nodiscard]] QCoro::Task<> deleteAll();

    SqlDatabase& _database;
    SqlTable _table;
    std::shared_ptr<Counts> _counts = std::make_shared<Counts>();
};

} // namespace qb
