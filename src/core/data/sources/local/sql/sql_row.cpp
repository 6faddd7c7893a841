#include "core/data/sources/local/sql/sql_row.h"

#include "core/data/sources/local/sql/sql_errors.h"

namespace qb {

namespace {

template <class T> const char* expectedName();
template <> const char* expectedName<qint64>()
{
    return "INTEGER";
}
template <> const char* expectedName<QString>()
{
    return "TEXT";
}
template <> const char* expectedName<QByteArray>()
{
    return "BLOB";
}

} // namespace

SqlRow::SqlRow(std::shared_ptr<const QStringList> columns, QList<SqlValue> values)
    : _columns(std::move(columns)), _values(std::move(values))
{
}

const SqlValue& SqlRow::value(QStringView column) const
{
    const qsizetype index = _columns->indexOf(column);
    if (index < 0)
        throw StoredValueError(QStringLiteral("No column \"%1\" in the result").arg(column));
    return _values.at(index);
}

template <class T> const T& SqlRow::as(QStringView column) const
{
    const SqlValue& v = value(column);
    if (const T* typed = std::get_if<T>(&v))
        return *typed;
    throw StoredValueError(QStringLiteral("Column \"%1\" holds %2, expected %3")
                               .arg(column, sqlTypeName(v), QLatin1String(expectedName<T>())));
}

SqlColumnValues SqlRow::columnValues() const
{
    SqlColumnValues values;
    values.reserve(_values.size());
    for (qsizetype i = 0; i < _values.size(); ++i)
        values.append({_columns->at(i), _values.at(i)});
    return values;
}

QString SqlRow::text(QStringView column) const
{
    return as<QString>(column);
}

std::optional<QString> SqlRow::optionalText(QStringView column) const
{
    if (std::holds_alternative<std::monostate>(value(column)))
        return std::nullopt;
    return as<QString>(column);
}

qint64 SqlRow::integer(QStringView column) const
{
    return as<qint64>(column);
}

std::optional<qint64> SqlRow::optionalInteger(QStringView column) const
{
    if (std::holds_alternative<std::monostate>(value(column)))
        return std::nullopt;
    return as<qint64>(column);
}

QByteArray SqlRow::blob(QStringView column) const
{
    return as<QByteArray>(column);
}

bool SqlRow::boolean(QStringView column) const
{
    return as<qint64>(column) != 0;
}

Timestamp SqlRow::dateTime(QStringView column) const
{
    const qint64 seconds = as<qint64>(column);
    if (const std::optional<Timestamp> time = fromSqlSeconds(seconds))
        return *time;
    throw StoredValueError(
        QStringLiteral("Column \"%1\" holds %2 s, beyond any time").arg(column, QString::number(seconds)));
}

} // namespace qb
