#pragma once

#include "core/data/models/timestamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace qb {

// One SQLite value: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

// Column name and value pairs of one row to write.
using SqlColumnValues = QList<std::pair<QString, SqlValue>>;

// "NULL", "INTEGER", "REAL", "TEXT" or "BLOB"
QString sqlTypeName(const SqlValue& value);

// Date-times are stored as whole seconds since the epoch; the fraction is dropped.
qint64 toSqlSeconds(const Timestamp& time);
// Read back as local time; none for seconds beyond the times a Timestamp holds (about ±292,000 years).
std::optional<Timestamp> fromSqlSeconds(qint64 seconds);

} // namespace qb
