#include "core/data/sources/local/sql/sql_table.h"

#include "core/data/sources/local/sql/sql_errors.h"

#include <stdexcept>

namespace qb {

namespace {

QString quoted(const QString& identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString columnSql(const SqlColumn& column)
{
    static const char* const storage[] = {"TEXT", "INTEGER", "BLOB", "INTEGER", "INTEGER"};
    QString sql = quoted(column.name) + QLatin1Char(' ') + QLatin1String(storage[int(column.type)]);
    if (!column.nullable)
        sql += QLatin1String(" NOT NULL");
    if (!column.defaultSql.isEmpty())
        sql += QLatin1String(" DEFAULT ") + column.defaultSql;
    if (column.type == SqlType::boolean)
        sql += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(quoted(column.name));
    return sql;
}

QString upsertText(const QString& table, const QString& primaryKey, const QStringList& names)
{
    QStringList columns, placeholders, updates;
    for (const QString& name : names) {
        columns << quoted(name);
        placeholders << QStringLiteral("?");
        updates << QStringLiteral("%1 = excluded.%1").arg(quoted(name));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
        .arg(quoted(table), columns.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")),
             quoted(primaryKey), updates.join(QLatin1String(", ")));
}

} // namespace

struct SqlTable::Data {
    QString name;
    QList<SqlColumn> columns;
    QString primaryKey;
    QStringList columnNames;
    QString selectSql;
    QString selectByKeySql;
    QString deleteByKeySql;
    QString deleteAllSql;
    QString anyRowSql;
    QString fullRowUpsertSql;
};

SqlTable::SqlTable(QString name, QList<SqlColumn> columns, QString primaryKey)
{
    auto d = std::make_shared<Data>();
    d->name = std::move(name);
    d->columns = std::move(columns);
    d->primaryKey = std::move(primaryKey);
    QStringList quotedNames;
    for (const SqlColumn& column : std::as_const(d->columns)) {
        d->columnNames << column.name;
        quotedNames << quoted(column.name);
    }
    d->selectSql = QStringLiteral("SELECT %1 FROM %2").arg(quotedNames.join(QLatin1String(", ")), quoted(d->name));
    d->selectByKeySql = d->selectSql + QStringLiteral(" WHERE %1 = ?").arg(quoted(d->primaryKey));
    d->deleteByKeySql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(d->name), quoted(d->primaryKey));
    d->deleteAllSql = QStringLiteral("DELETE FROM %1").arg(quoted(d->name));
    d->anyRowSql = QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(d->name));
    d->fullRowUpsertSql = upsertText(d->name, d->primaryKey, d->columnNames);
    _d = std::move(d);
}

QString SqlTable::createSql() const
{
    QStringList parts;
    for (const SqlColumn& column : _d->columns)
        parts << columnSql(column);
    parts << QStringLiteral("PRIMARY KEY (%1)").arg(quoted(_d->primaryKey));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(_d->name), parts.join(QLatin1String(", ")));
}

const QString& SqlTable::selectByKeySql() const
{
    return _d->selectByKeySql;
}

QString SqlTable::selectOrderedSql(const QString& column, SqlOrder order) const
{
    if (!_d->columnNames.contains(column))
        throw std::invalid_argument("SqlTable: ordering by a column the table does not have");
    return _d->selectSql + QStringLiteral(" ORDER BY %1 %2 LIMIT ? OFFSET ?")
                               .arg(quoted(column), QLatin1String(order == SqlOrder::ascending ? "ASC" : "DESC"));
}

QString SqlTable::upsertSql(const SqlColumnValues& row) const
{
    QStringList names;
    names.reserve(row.size());
    for (const auto& column : row)
        names << column.first;
    if (names == _d->columnNames)
        return _d->fullRowUpsertSql;
    for (const QString& name : std::as_const(names)) {
        if (!_d->columnNames.contains(name))
            throw SqlVerificationError(QStringLiteral("%1 has no column \"%2\"").arg(_d->name, name));
    }
    for (const SqlColumn& column : _d->columns) {
        if (!column.nullable && column.defaultSql.isEmpty() && !names.contains(column.name))
            throw SqlVerificationError(QStringLiteral("%1 needs a value for \"%2\"").arg(_d->name, column.name));
    }
    return upsertText(_d->name, _d->primaryKey, names);
}

const QString& SqlTable::deleteByKeySql() const
{
    return _d->deleteByKeySql;
}

QString SqlTable::deleteMatchingSql(const SqlColumnValues& match) const
{
    QStringList conditions;
    for (const auto& column : match) {
        if (!_d->columnNames.contains(column.first))
            throw SqlVerificationError(QStringLiteral("%1 has no column \"%2\"").arg(_d->name, column.first));
        conditions << quoted(column.first) + QLatin1String(" IS ?");
    }
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(_d->name), conditions.join(QLatin1String(" AND ")));
}

const QString& SqlTable::deleteAllSql() const
{
    return _d->deleteAllSql;
}

const QString& SqlTable::anyRowSql() const
{
    return _d->anyRowSql;
}

} // namespace qb
