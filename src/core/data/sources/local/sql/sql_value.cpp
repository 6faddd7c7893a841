#include "core/data/sources/local/sql/sql_value.h"

namespace qb {

QString sqlTypeName(const SqlValue& value)
{
    static const char* const names[] = {"NULL", "INTEGER", "REAL", "TEXT", "BLOB"};
    return QString::fromLatin1(names[value.index()]);
}

qint64 toSqlSeconds(const Timestamp& time)
{
    return time.micros / 1'000'000;
}

Timestamp fromSqlSeconds(qint64 seconds)
{
    return Timestamp::fromMicros(seconds * 1'000'000, false);
}

} // namespace qb
