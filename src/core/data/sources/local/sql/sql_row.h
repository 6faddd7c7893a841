#pragma once

#include "core/data/sources/local/sql/sql_value.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace qb {

// One result row; typed reads by column name throw StoredValueError on a value of another type, and on a
// time beyond any a Timestamp holds.
class SqlRow {
public:
    SqlRow(std::shared_ptr<const QStringList> columns, QList<SqlValue> values);

    const SqlValue& value(QStringView column) const;
    // Every column with its value, as read.
    SqlColumnValues columnValues() const;

    QString text(QStringView column) const;
    std::optional<QString> optionalText(QStringView column) const;
    qint64 integer(QStringView column) const;
    std::optional<qint64> optionalInteger(QStringView column) const;
    QByteArray blob(QStringView column) const;
    bool boolean(QStringView column) const;
    Timestamp dateTime(QStringView column) const;

private:
    template <class T> const T& as(QStringView column) const;

    std::shared_ptr<const QStringList> _columns;
    QList<SqlValue> _values;
};

} // namespace qb
