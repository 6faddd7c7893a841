#include "core/data/sources/local/sql/sql_table.h"

#include "core/data/sources/local/sql/sql_errors.h"

#include <QStringList>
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

} // namespace

SqlTable::SqlTable(QString name, QList<SqlColumn> columns, QString primaryKey)
    : _name(std::move(name)), _columns(std::move(columns)), _primaryKey(std::move(primaryKey))
{
}

QString SqlTable::createSql() const
{
    QStringList parts;
    for (const SqlColumn& column : _columns)
        parts << columnSql(column);
    parts << QStringLiteral("PRIMARY KEY (%1)").arg(quoted(_primaryKey));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(_name), parts.join(QLatin1String(", ")));
}

QString SqlTable::selectSql() const
{
    QStringList names;
    for (const SqlColumn& column : _columns)
        names << quoted(column.name);
    return QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1String(", ")), quoted(_name));
}

QString SqlTable::selectByKeySql() const
{
    return selectSql() + QStringLiteral(" WHERE %1 = ?").arg(quoted(_primaryKey));
}

QString SqlTable::selectOrderedSql(const QString& column, SqlOrder order) const
{
    if (!hasColumn(column))
        throw std::invalid_argument("SqlTable: ordering by a column the table does not have");
    return selectSql() + QStringLiteral(" ORDER BY %1 %2 LIMIT ? OFFSET ?")
                             .arg(quoted(column), QLatin1String(order == SqlOrder::ascending ? "ASC" : "DESC"));
}

QString SqlTable::upsertSql(const SqlColumnValues& row) const
{
    QStringList names;
    for (const auto& [name, value] : row) {
        if (!hasColumn(name))
            throw SqlVerificationError(QStringLiteral("%1 has no column \"%2\"").arg(_name, name));
        names << name;
    }
    for (const SqlColumn& column : _columns) {
        if (!column.nullable && column.defaultSql.isEmpty() && !names.contains(column.name))
            throw SqlVerificationError(QStringLiteral("%1 needs a value for \"%2\"").arg(_name, column.name));
    }
    QStringList columns, placeholders, updates;
    for (const QString& name : std::as_const(names)) {
        columns << quoted(name);
        placeholders << QStringLiteral("?");
        updates << QStringLiteral("%1 = excluded.%1").arg(quoted(name));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
        .arg(quoted(_name), columns.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")),
             quoted(_primaryKey), updates.join(QLatin1String(", ")));
}

QString SqlTable::deleteByKeySql() const
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(_name), quoted(_primaryKey));
}

QString SqlTable::deleteAllSql() const
{
    return QStringLiteral("DELETE FROM %1").arg(quoted(_name));
}

bool SqlTable::hasColumn(const QString& name) const
{
    return std::any_of(_columns.begin(), _columns.end(), [&](const SqlColumn& c) { return c.name == name; });
}

} // namespace qb
