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

std::optional<Timestamp> fromSqlSeconds(qint64 seconds)
{
    qint64 micros = 0;
    if (__builtin_mul_overflow(seconds, qint64(1'000'000), &micros))
        return std::nullopt;
    return Timestamp::fromMicros(micros, false);
}

} // namespace qb
