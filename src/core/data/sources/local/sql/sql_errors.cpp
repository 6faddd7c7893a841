#include "core/data/sources/local/sql/sql_errors.h"

#include <sqlite3.h>

namespace qb {

QString DatabaseError::toString() const
{
    return typeName() + QStringLiteral(": ") + _message;
}

bool SqliteError::meansUnusableFile() const
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

QString SqliteError::typeName() const
{
    return QStringLiteral("SqliteError(%1)").arg(code);
}

} // namespace qb
