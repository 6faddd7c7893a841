#pragma once

#include "core/data/sources/local/sql/sql_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace qb {

// How a column is stored: booleans are INTEGER 0 or 1, date-times INTEGER whole seconds.
enum class SqlType { text, integer, blob, boolean, dateTime };

enum class SqlOrder { ascending, descending };

struct SqlColumn {
    QString name;
    SqlType type = SqlType::text;
    bool nullable = false;
    QString defaultSql = {}; // an SQL expression, empty for none
};

// A table's definition and the statement texts built from it. Texts hold only our own identifiers and
// "?" placeholders; every value is bound when the statement runs. The fixed texts are built once and
// shared by every copy, since statements are issued on the UI thread.
class SqlTable {
public:
    SqlTable(QString name, QList<SqlColumn> columns, QString primaryKey);

    QString createSql() const;
    // One parameter: the key.
    const QString& selectByKeySql() const;
    // Two parameters: the limit and the offset. The column must be one of this table's.
    QString selectOrderedSql(const QString& column, SqlOrder order) const;
    // Insert the row's columns; when the key exists, replace those columns. Throws SqlVerificationError
    // for an unknown column or a missing column that has neither a value nor a default.
    QString upsertSql(const SqlColumnValues& row) const;
    // One parameter: the key.
    const QString& deleteByKeySql() const;
    // Deletes the rows whose named columns all hold the given values (null matching null), one
    // parameter per column in order. Throws SqlVerificationError for an unknown column.
    QString deleteMatchingSql(const SqlColumnValues& match) const;
    const QString& deleteAllSql() const;
    // One row when the table holds any, none when it is empty.
    const QString& anyRowSql() const;

private:
    struct Data;
    std::shared_ptr<const Data> _d;
};

} // namespace qb
