#include "support/local/refused_deletes.h"

#include "support/local/raw_sqlite.h"

namespace qb {

namespace {

QString triggerOf(const QString& table)
{
    return QStringLiteral("refuse_deletes_") + table;
}

} // namespace

RefusedDeletes::RefusedDeletes(QString path, QStringList tables) : _path(std::move(path)), _tables(std::move(tables))
{
    RawSqlite database(_path);
    for (const QString& table : std::as_const(_tables))
        database.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 BEGIN SELECT RAISE(ABORT, 'deletes "
                                     "refused'); END")
                          .arg(triggerOf(table), table));
}

RefusedDeletes::~RefusedDeletes()
{
    RawSqlite database(_path);
    for (const QString& table : std::as_const(_tables))
        database.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerOf(table));
}

} // namespace qb
