#pragma once

#include "core/data/sources/local/sql/sql_value.h"

#include <QList>
#include <QString>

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
// "?" placeholders; every value is bound when the statement runs.
class SqlTable {
public:
    SqlTable(QString name, QList<SqlColumn> columns, QString primaryKey);

    const QString& name() const { return _name; }
    const QList<SqlColumn>& columns() const { return _columns; }

    QString createSql() const;
    // One parameter: the key.
    QString selectByKeySql() const;
    // Two parameters: the limit and the offset. The column must be one of this table's.
    QString selectOrderedSql(const QString& column, SqlOrder order) const;
    // Insert the row's columns; when the key exists, replace those columns. Throws SqlVerificationError
    // for an unknown column or a missing column that has neither a value nor a default.
    QString upsertSql(const SqlColumnValues& row) const;
    // One parameter: the key.
    QString deleteByKeySql() const;
    QString deleteAllSql() const;

private:
    bool hasColumn(const QString& name) const;
    QString selectSql() const;

    QString _name;
    QList<SqlColumn> _columns;
    QString _primaryKey;
};

} // namespace qb
